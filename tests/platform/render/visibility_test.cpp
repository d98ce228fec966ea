// Frustum culling sets MeshRenderer::isVisible headless, from every camera that is on.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/register_types.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "testkit/test_world.h"

namespace tf {
namespace {

// Runs the render system without a window and reads back which mesh renderers its culling marked
// as visible. The fixture places one camera at the origin looking along +Z, and each test adds
// boxes, changes something and steps the world. The flags change only when a frame is run, so a
// test has to call Frames between a change and the check of its effect.
class Visibility : public ::testing::Test {
protected:
    Visibility() {
        RegisterRenderTypes();
        world.engine().AddSystem(std::make_unique<RenderSystem>());
        auto& c = world.Create("Camera");
        cam = &c.AddComponent<Camera>();
        // Puts the far plane at 100, so a unit box at 100.4 starts at 99.9 and still counts, while
        // one at 120 does not.
        cam->farClipPlane = 100;
    }
    MeshRenderer& Box(const Vec3& at, float size = 1) {
        auto& o = world.Create("Box");
        o.transform().SetPosition(at);
        o.transform().SetLocalScale(Vec3(size));
        return o.AddComponent<MeshRenderer>();
    }
    test::TestWorld world;
    Camera* cam = nullptr;
};

TEST_F(Visibility, FlagsFollowTheCameraVolume) {
    struct Case {
        const char* what;
        Vec3 at;
        float size;
        bool visible;
    } cases[] = {
        {"straight ahead", {0, 0, 10}, 1, true},
        {"behind", {0, 0, -10}, 1, false},
        {"beyond the far plane", {0, 0, 120}, 1, false},
        {"straddling the far plane", {0, 0, 100.4f}, 1, true},
        {"far off to the side", {60, 0, 10}, 1, false},
        {"centre outside, edge inside", {0, 7, 10}, 3, true},  // tan(30°)·10 ≈ 5.8
        {"nearer than the near plane", {0, 0, 0.05f}, 0.1f, false},
    };
    std::vector<MeshRenderer*> r;
    // Fills the whole scene before the single frame below, and keeps the order so that r[i]
    // belongs to cases[i].
    for (const Case& c : cases) r.push_back(&Box(c.at, c.size));
    world.Frames(1);
    for (std::size_t i = 0; i < r.size(); ++i)
        EXPECT_EQ(r[i]->isVisible(), cases[i].visible) << cases[i].what;
}

TEST_F(Visibility, AStillObjectThatMovesIsCulledAtItsNewPlaceInThatFrame) {
    // Bounds are cached while nothing changes: a move, a parent's move, a new scale or a new
    // mesh must each be seen by the very next cull.
    MeshRenderer& box = Box({0, 0, 10});
    auto& parent = world.Create("Parent");
    // The parent stands at the origin, so taking the box as a child leaves it where it was.
    box.transform().SetParent(&parent.transform());
    world.Frames(40);  // long still: its bounds come from the cache
    ASSERT_TRUE(box.isVisible());
    box.transform().SetPosition({0, 0, -10});
    world.Frames(1);
    EXPECT_FALSE(box.isVisible()) << "moved behind the camera";
    // The box sits 10 behind its parent, so a parent at Z 20 carries it to Z 10 without any change
    // to the box's own transform.
    parent.transform().SetPosition({0, 0, 20});
    world.Frames(1);
    EXPECT_TRUE(box.isVisible()) << "carried back in front by its parent";
    parent.transform().SetPosition({0, 0, 0});
    box.transform().SetPosition({0, 7, 10});
    world.Frames(1);
    ASSERT_FALSE(box.isVisible()) << "above the view";
    // At distance 10 the view reaches up to about 5.8. A unit box at height 7 ends at 6.5 and
    // misses it; at scale 4 it reaches down to 5.
    box.transform().SetLocalScale(Vec3(4));
    world.Frames(1);
    EXPECT_TRUE(box.isVisible()) << "grown into it";
    box.transform().SetLocalScale(Vec3(1));
    world.Frames(1);
    ASSERT_FALSE(box.isVisible());
    box.mesh = "Plane";  // 10 x 10: reaches down into the view
    world.Frames(1);
    EXPECT_TRUE(box.isVisible()) << "a bigger mesh";
}

TEST_F(Visibility, AnyCameraThatIsOnCounts) {
    MeshRenderer& back = Box({0, 0, -10});
    auto& rear = world.Create("Rear").AddComponent<Camera>();
    // Turned half round, this camera looks along -Z and is the only one that can see the box.
    rear.transform().SetEulerAngles({0, 180, 0});
    world.Frames(1);
    EXPECT_TRUE(back.isVisible());
    rear.SetEnabled(false);
    world.Frames(1);
    EXPECT_FALSE(back.isVisible());
}

TEST_F(Visibility, FlagLagsOneRenderBehindMovement) {
    MeshRenderer& box = Box({0, 0, 10});
    world.Frames(1);
    ASSERT_TRUE(box.isVisible());
    box.transform().SetPosition({0, 0, -10});
    EXPECT_TRUE(box.isVisible()) << "still what the last render saw";
    world.Frames(1);
    EXPECT_FALSE(box.isVisible());
}

TEST_F(Visibility, HiddenByCullingMaskDisabledRendererOrUnknownMesh) {
    MeshRenderer& layered = Box({0, 0, 10});
    layered.object().SetLayer(9);
    // The mask has one bit for each layer, so clearing bit 9 hides layer 9 from this camera and
    // leaves the others alone.
    cam->cullingMask.value &= ~(1u << 9);
    MeshRenderer& off = Box({1, 0, 10});
    MeshRenderer& nothing = Box({-1, 0, 10});
    nothing.mesh = "Teapot";
    world.Frames(1);
    // Switched off only after a first frame has drawn it, so the next one has to clear a flag that
    // was set.
    off.SetEnabled(false);
    world.Frames(1);
    EXPECT_FALSE(layered.isVisible());
    EXPECT_FALSE(off.isVisible());
    EXPECT_FALSE(nothing.isVisible());
}

TEST_F(Visibility, RotatedAndScaledBoundsAreTested) {
    // A long thin bar whose centre is off screen but whose rotated length crosses the view.
    MeshRenderer& bar = Box({30, 0, 20});
    bar.transform().SetLocalScale({80, 0.2f, 0.2f});
    // Half the length is 40, or about 37.6 along X after the turn, so one end reaches from X 30 to
    // about -7.6 and the bar crosses the line of sight.
    bar.transform().SetEulerAngles({0, 20, 0});
    world.Frames(1);
    EXPECT_TRUE(bar.isVisible());
}

}  // namespace
}  // namespace tf
