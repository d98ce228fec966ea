// Camera projections: screen and viewport points, rays, depth sign, the viewport rectangle.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/register_types.h"
#include "platform/render/screen.h"
#include "testkit/test_world.h"

namespace tf {
namespace {

// Checks that a camera's conversions between world, viewport and screen space agree with one
// another and with the camera's pose. The fixture gives each test its own world, an 800 by 600
// screen and one tagged camera, and the tests then change that camera or add a second one before
// asking again. Points are compared component by component within a tolerance, since the round
// trips go through floating-point arithmetic.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class Projection : public ::testing::Test {
protected:
    Projection() {
        RegisterRenderTypes();
        // The size is set through a static call, not on the world, so each test sets it again; the
        // 400 and 300 expected below are its halves.
        Screen::SetSize(800, 600);
        auto& obj = world.Create("Main Camera");
        obj.SetTag("MainCamera");
        cam = &obj.AddComponent<Camera>();
        // Turned and moved, so the tests do not pass by accident at the identity.
        obj.transform().SetPosition({3, 2, -5});
        obj.transform().SetEulerAngles({10, 35, 0});
    }
    test::TestWorld world;
    Camera* cam = nullptr;
};

TEST_F(Projection, WorldPointsRoundTripThroughViewportAndScreen) {
    const Vec3 points[] = {{3, 2, 10}, {-4, 0, 3}, {8, 5, 40}, {3.5f, 1.5f, -4.2f}};
    for (const Vec3& p : points) {
        Vec3 v = cam->WorldToViewportPoint(p);
        ASSERT_GT(v.z, 0) << "test point should be in front";
        ExpectNear(cam->ViewportToWorldPoint(v), p);
        Vec3 s = cam->WorldToScreenPoint(p);
        ExpectNear(cam->ScreenToWorldPoint(s), p);
        ExpectNear(s, {v.x * 800, v.y * 600, v.z});
    }
}

TEST_F(Projection, PointBehindTheCameraHasNegativeDepth) {
    const Transform& t = cam->transform();
    // Depth is the signed distance along the forward axis in world units, so 7 units back reads as
    // -7 and 4 units ahead as 4.
    Vec3 behind = t.position() - t.forward() * 7.0f;
    EXPECT_NEAR(cam->WorldToScreenPoint(behind).z, -7, 1e-3f);
    EXPECT_NEAR(cam->WorldToViewportPoint(t.position() + t.forward() * 4.0f).z, 4, 1e-3f);
}

TEST_F(Projection, RayThroughViewportCentreIsTheForwardAxisFromTheNearPlane) {
    ViewRay r = cam->ViewportPointToRay({0.5f, 0.5f, 0});
    ExpectNear(r.direction, cam->transform().forward(), 1e-4f);
    ExpectNear(r.origin,
               cam->transform().position() + cam->transform().forward() * cam->nearClipPlane);
    ViewRay s = cam->ScreenPointToRay({400, 300, 0});
    ExpectNear(s.direction, r.direction, 1e-4f);
    // A point along an off-centre ray projects back onto the same viewport point.
    ViewRay corner = cam->ViewportPointToRay({0.1f, 0.9f, 0});
    // Distance 25 is arbitrary: each point of one ray shares the same viewport x and y, and only
    // the depth changes.
    Vec3 v = cam->WorldToViewportPoint(corner.GetPoint(25));
    EXPECT_NEAR(v.x, 0.1f, 1e-4f);
    EXPECT_NEAR(v.y, 0.9f, 1e-4f);
}

TEST_F(Projection, ScreenAxesFollowTheCamera) {
    const Transform& t = cam->transform();
    Vec3 ahead = t.position() + t.forward() * 10.0f;
    EXPECT_GT(cam->WorldToScreenPoint(ahead + t.right()).x, 400);  // right is right
    EXPECT_GT(cam->WorldToScreenPoint(ahead + t.up()).y, 300);     // up is up (origin bottom-left)
    // A wider field of view draws the same offset closer to the centre.
    float narrow = cam->WorldToScreenPoint(ahead + t.right()).x;
    // At 90 degrees the view is 10 units high on each side at distance 10, so one unit right is 30
    // pixels and lands near x 430.
    cam->fieldOfView = 90;
    EXPECT_LT(cam->WorldToScreenPoint(ahead + t.right()).x, narrow);
}

TEST_F(Projection, ViewportRectangleMapsScreenPixels) {
    cam->rect = {0.5f, 0, 0.5f, 0.5f};  // bottom-right quarter
    EXPECT_EQ(cam->pixelRect(), Vec4(400, 0, 400, 300));
    EXPECT_FLOAT_EQ(cam->aspect(), 400.0f / 300.0f);
    // The centre is the rectangle's corner plus half its size: 400 + 200 = 600 and 0 + 150 = 150,
    // while the depth 3 passes through.
    Vec3 centre = cam->ViewportToScreenPoint({0.5f, 0.5f, 3});
    ExpectNear(centre, {600, 150, 3});
    ExpectNear(cam->ScreenPointToRay({600, 150, 0}).direction, cam->transform().forward(), 1e-4f);
}

TEST_F(Projection, MainCameraPrefersTheTaggedCameraThatIsOn) {
    auto& other = world.Create("Scope").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), cam);
    // Switches the camera off through its object; the other one goes off through its component,
    // and both ways must count.
    cam->object().SetActive(false);
    EXPECT_EQ(Camera::main(), &other);
    other.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace tf
