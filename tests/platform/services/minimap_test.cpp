// Minimap markers around the player, and taking a marker off.
#include <gtest/gtest.h>

#include "platform/services/minimap_marker.h"
#include "platform/services/minimap_view.h"
#include "platform/services/register_types.h"
#include "testkit/test_world.h"

namespace tf {
namespace {

// Checks how MinimapView turns marker positions into offsets from the map's centre. Blips() works
// from the current state on each call, so tests move the player or change a marker and simply ask
// again. With a range of 50 and a radius of 100, one unit is 2 pixels; markers beyond the range
// are pinned to the rim at their offScreenSize.
class Minimap : public ::testing::Test {
protected:
    Minimap() {
        RegisterServicesTypes();
        player = &world.Create("Player");
        view = &world.Create("Hud").AddComponent<MinimapView>();
        view->target = &player->transform();
        view->range = 50;
        view->radiusPixels = 100;
    }
    // The two sizes differ so that a blip's size tells which case was used.
    MinimapMarker& Marker(const std::string& name, const Vec3& at) {
        SceneObject& o = world.Create(name);
        o.transform().SetPosition(at);
        auto& m = o.AddComponent<MinimapMarker>();
        m.icon = "enemy";
        m.size = 12;
        m.offScreenSize = 6;
        return m;
    }
    test::TestWorld world;
    SceneObject* player = nullptr;
    MinimapView* view = nullptr;
};

TEST_F(Minimap, MarkersSitAroundThePlayerAndTurnWithIt) {
    Marker("Ahead", {0, 0, 25});
    Marker("Far right", {200, 0, 0});
    auto blips = view->Blips();
    // The blips come in the order the markers were made, which the indexes below rely on.
    ASSERT_EQ(blips.size(), 2u);
    EXPECT_NEAR(blips[0].position.x, 0, 1e-4);
    EXPECT_NEAR(blips[0].position.y, 50, 1e-4);  // half the range: half the radius, up
    EXPECT_TRUE(blips[0].inRange);
    EXPECT_EQ(blips[0].size, 12);
    EXPECT_NEAR(blips[1].position.x, 100, 1e-4);  // pinned to the rim
    EXPECT_FALSE(blips[1].inRange);
    EXPECT_EQ(blips[1].size, 6);

    // Facing +X (right), "Ahead" is now on the left and "Far right" straight up.
    player->transform().SetEulerAngles({0, 90, 0});
    player->transform().SetPosition({0, 0, 5});
    blips = view->Blips();
    // Ahead is 25 - 5 = 20 units to the left, so 40 pixels.
    EXPECT_NEAR(blips[0].position.x, -40, 1e-3);
    EXPECT_NEAR(blips[0].position.y, 0, 1e-3);
    // Far right is now 200 ahead and 5 to the side, so its rim point is slightly off straight up,
    // at about 99.97.
    EXPECT_NEAR(blips[1].position.y, 100 * 200 / std::hypot(200.0f, 5.0f), 1e-2);

    // Without turning, the same 20 units point up again.
    view->rotateWithTarget = false;
    EXPECT_NEAR(view->Blips()[0].position.y, 40, 1e-3);
}

TEST_F(Minimap, RemovedClearedAndInactiveMarkersAreNotDrawn) {
    MinimapMarker& killed = Marker("Killed", {1, 0, 1});
    MinimapMarker& sideHit = Marker("Side", {2, 0, 2});
    MinimapMarker& hidden = Marker("Inactive", {3, 0, 3});
    Marker("Alive", {4, 0, 4});
    hidden.object().SetActive(false);
    // An empty icon with zero sizes hides the blip while the component stays.
    sideHit.icon.clear();
    sideHit.size = 0;
    sideHit.offScreenSize = 0;

    EXPECT_TRUE(MinimapMarker::RemoveMarker(killed.object()));
    // Fetched now, because the marker itself is gone after the next frame while its object lives
    // on.
    SceneObject& killedObj = killed.object();
    auto blips = view->Blips();  // gone at once, before the end of the frame
    ASSERT_EQ(blips.size(), 1u);
    EXPECT_EQ(blips[0].marker->object().name(), "Alive");
    world.Frames(1);
    EXPECT_EQ(killedObj.GetComponent<MinimapMarker>(), nullptr);
    EXPECT_FALSE(MinimapMarker::RemoveMarker(killedObj));

    hidden.object().SetActive(true);
    // Alive and the reactivated one; the cleared marker stays out.
    EXPECT_EQ(view->Blips().size(), 2u);
}

}  // namespace
}  // namespace tf
