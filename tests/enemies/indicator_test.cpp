// Screen-space markers: the indicator's sprite sits on an object on screen and its arrow is
// held 10 pixels inside the edge the object lies beyond, behind the camera included; the 3D
// arrow shows only while its object is off screen and in front.
#include <gtest/gtest.h>

#include "enemies/arrow_test.h"
#include "enemies/indicator.h"
#include "platform/core/screen.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/register_types.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/register_types.h"
#include "platform/ui/ui_image.h"
#include "testkit/test_world.h"

namespace tf::test {
namespace {

TEST(IndicatorEdge, TheNearestEdgeTenPixelsInsideWithItsAngle) {
    const float w = 1280, h = 720;
    struct Case {
        Vec3 screen;
        Vec2 position;
        float angle;
    };
    for (Case c : {
             Case{{1500, 400, 5}, {1270, 400}, 0},    // off the right
             Case{{-300, 100, 5}, {10, 100}, -180},   // off the left
             Case{{700, 900, 5}, {700, 710}, 90},     // above
             Case{{600, -50, 5}, {600, 10}, -90},     // below
             Case{{1290, 360, 5}, {1270, 360}, 0},    // just past the right edge
             Case{{3000, 3000, 5}, {1270, 710}, 90},  // far off a corner: kept on screen
             Case{{1000, 360, -5}, {10, 360}, -180},  // behind, right of centre: to the left
             Case{{640, 200, -5}, {640, 710}, 90},    // behind, below centre: up
         }) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "," << c.screen.y << "," << c.screen.z);
        EXPECT_EQ(Indicator::OnScreen(c.screen, w, h), false);
        const Indicator::EdgeMark m = Indicator::ClampToEdge(c.screen, w, h);
        EXPECT_NEAR(m.position.x, c.position.x, 1e-3f);
        EXPECT_NEAR(m.position.y, c.position.y, 1e-3f);
        EXPECT_EQ(m.angle, c.angle);
    }
    EXPECT_TRUE(Indicator::OnScreen({640, 360, 5}, w, h));
    EXPECT_FALSE(Indicator::OnScreen({0, 360, 5}, w, h)) << "the border is off screen";
}

class MarkerScene : public ::testing::Test {
protected:
    MarkerScene() {
        RegisterRenderTypes();
        RegisterUiTypes();
        Screen::SetSize(1280, 720);
        SceneObject& c = world.Create("Camera");
        c.transform().SetPosition(Vec3(0, 0, 0));
        cam = &c.AddComponent<Camera>();
        target = &world.Create("Objective");
    }
    ~MarkerScene() override { Screen::ResetStatics(); }
    TestWorld world;
    Camera* cam = nullptr;
    SceneObject* target = nullptr;
};

TEST_F(MarkerScene, TheIndicatorSwapsSpritesAndPlacesThem) {
    auto sprite = [&](const char* name) -> UiImage& {
        SceneObject& o = world.Create(name);
        o.AddComponent<RectTransform>();
        return o.AddComponent<UiImage>();
    };
    UiImage& on = sprite("On");
    UiImage& off = sprite("Off");
    SceneObject& holder = world.Create("Indicator");
    auto& ind = holder.AddComponent<Indicator>();
    ind.OnScreenSprite = &on;
    ind.OffScreenSprite = &off;
    ind.objects = {target};

    target->transform().SetPosition(Vec3(0, 0, 10));  // dead ahead
    world.Frames(1, 0.02f);
    EXPECT_TRUE(on.object().activeSelf());
    EXPECT_FALSE(off.object().activeSelf());

    target->transform().SetPosition(Vec3(4, 0, -10));  // behind, a little to the right
    world.Frames(1, 0.02f);
    EXPECT_FALSE(on.object().activeSelf());
    EXPECT_TRUE(off.object().activeSelf());
    // Behind the camera the projection mirrors: the arrow still points to the object's side.
    EXPECT_NEAR(QuatToEuler(off.transform().localRotation()).z, 0, 0.01f) << "points right";
    target->transform().SetPosition(Vec3(-4, 0, -10));
    world.Frames(1, 0.02f);
    EXPECT_NEAR(QuatToEuler(off.transform().localRotation()).z, 180, 0.01f) << "points left";
}

TEST_F(MarkerScene, TheArrowShowsOnlyOffScreenAndInFront) {
    SceneObject& a = world.Create("Arrow");
    auto& r = a.AddComponent<MeshRenderer>();
    a.AddComponent<ArrowTest>().goTarget = target;
    struct Case {
        Vec3 at;
        bool shown;
    };
    for (Case c : {Case{{0, 0, 10}, false}, Case{{50, 0, 10}, true}, Case{{0, 0, -10}, false},
                   Case{{0, 60, 10}, true}}) {
        SCOPED_TRACE(c.at.x);
        target->transform().SetPosition(c.at);
        world.Frames(1, 0.02f);
        EXPECT_EQ(r.enabled(), c.shown);
        if (!c.shown) continue;
        // On the view's circle toward the target, just past the near plane.
        const Vec3 v = cam->WorldToViewportPoint(a.transform().position());
        EXPECT_NEAR(v.z, cam->nearClipPlane + 0.01f, 1e-3f);
        const Vec3 dir = glm::normalize(Vec3(c.at.x, c.at.y, 0));
        EXPECT_GT(v.x - 0.5f, dir.x * 0.49f - 1e-3f);
        EXPECT_GT(v.y - 0.5f, dir.y * 0.49f - 1e-3f);
    }
}

}  // namespace
}  // namespace tf::test
