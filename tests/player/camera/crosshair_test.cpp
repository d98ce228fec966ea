// The crosshair's ease and wiggle, its images, and the manager's choice of crosshair.
#include <cmath>

#include "camera_fixture.h"
#include "platform/core/log.h"

namespace tf::test {
namespace {

using CrosshairTest = CameraTest;

// The ease value at t = 0.1 of one 0.02 s frame with spreadSpeed 0.2.
const float kFrameEase = 0.5f + 0.5f * std::cos(1.1f * 3.1415927f);

TEST_F(CrosshairTest, AccelDecelInterpolationIsACosineEase) {
    struct Case {
        float t, expected;
    };
    // The curve is 15 + 35 × (0.5 + 0.5 × cos((t + 1)π)). At t = 0.5 the cosine is 0, giving 15 +
    // 17.5 = 32.5; at 0.25 it is -0.7071, giving 15 + 5.1256.
    for (Case c : {Case{0, 15}, Case{0.5f, 32.5f}, Case{1, 50}, Case{0.25f, 20.12563f}}) {
        EXPECT_NEAR(Crosshair::AccelDecelInterpolation(15, 50, c.t), c.expected, 1e-4f) << c.t;
    }
}

TEST_F(CrosshairTest, WigglePushesOutForOneFrameThenEasesBackAndPartsFollow) {
    Crosshair& c = MakeCrosshair();
    Steps(1);
    EXPECT_FLOAT_EQ(c.currentSpread, 15);
    c.WiggleCrosshair();
    Steps(1);
    // kFrameEase is about 0.0245, so one frame outwards covers 35 × 0.0245 = 0.86 and ends near
    // 15.86.
    const float out = 15 + 35 * kFrameEase;
    EXPECT_NEAR(c.currentSpread, out, 1e-4f);
    EXPECT_FLOAT_EQ(c.targetSpread, 15);  // already heading back
    EXPECT_TRUE(c.isSpreadWorking);
    auto* rect = c.parts[2].image->GetComponent<RectTransform>();
    EXPECT_NEAR(rect->anchoredPosition.x, -out, 1e-4f);  // the left bar
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, 0);
    Steps(1);
    // The ease starts again from the current spread each frame instead of running on, so every
    // frame closes the same 2.45 % of what is left: 15.856 goes to about 15.836.
    EXPECT_NEAR(c.currentSpread, out + (15 - out) * kFrameEase, 1e-4f);
    // The way back only approaches 15. After 400 more frames the remainder is scaled by
    // 0.9755^400, about 0.00005, well inside the tolerance.
    Steps(400);
    EXPECT_NEAR(c.currentSpread, 15, 1e-3f);
}

TEST_F(CrosshairTest, SustainedFireKeepsTheCrosshairOut) {
    Crosshair& c = MakeCrosshair();
    Steps(1);
    for (int i = 0; i < 60; ++i) {
        // Renewed before each frame, so the target is 50 every time and the gap to it shrinks by
        // the factor 0.9755 per frame.
        c.WiggleCrosshair();
        Steps(1);
    }
    // 50 - 35 × (1 - ease)^60, about 42.
    EXPECT_NEAR(c.currentSpread, 50 - 35 * std::pow(1 - kFrameEase, 60.0f), 1e-2f);
}

TEST_F(CrosshairTest, WithoutAllowSpreadNothingMovesIt) {
    Crosshair& c = MakeCrosshair();
    c.allowSpread = false;
    Steps(1);
    c.WiggleCrosshair();
    // Both ways of asking for a spread are tried, the wiggle and a set value, as the switch has to
    // hold back either.
    c.ChangeCursorSpread(40);
    Steps(5);
    EXPECT_FLOAT_EQ(c.currentSpread, 15);
    EXPECT_FALSE(c.wiggle);
}

TEST_F(CrosshairTest, EaseShorterThanAFrameHoldsTheWiggleUntilItsTimerRunsOut) {
    Crosshair& c = MakeCrosshair();
    // The frame's share of the ease would be 0.02 / 0.01 = 2, where the cosine is back at the
    // start value. Reaching 50 therefore depends on the ease stopping at 1.
    c.spreadSpeed = 0.01f;  // one frame finishes a whole ease
    c.wiggleSpreadMaxTimer = 0.05f;
    Steps(1);
    c.WiggleCrosshair();
    for (int i = 0; i < 3; ++i) {  // timer 0.02, 0.04, 0.06
        Steps(1);
        EXPECT_FLOAT_EQ(c.currentSpread, 50) << i;
        EXPECT_TRUE(c.wiggle);
    }
    Steps(1);  // the timer is not below 0.05 any more: the wiggle ends
    EXPECT_FALSE(c.wiggle);
    EXPECT_FLOAT_EQ(c.wiggleTimer, 0);
    EXPECT_FLOAT_EQ(c.targetSpread, 15);
    Steps(1);
    EXPECT_FLOAT_EQ(c.currentSpread, 15);
    EXPECT_FALSE(c.isSpreadWorking);  // the ease has finished and nothing restarts it
}

TEST_F(CrosshairTest, CursorImagesSwitchOnlyOnDirectChildrenOfTheLastStarted) {
    Crosshair& first = MakeCrosshair("First");
    // Starts "First" before "Second" exists. The image switches are static and act on the
    // crosshair that started last, so the order matters.
    Steps(1);
    Crosshair& c = MakeCrosshair("Second");
    // A grandchild of the second crosshair, one level deeper than the bars, to show how far the
    // switch reaches.
    SceneObject& deep = world.Create("Dot", &c.parts[0].image->transform());
    auto& dot = deep.AddComponent<UiImage>();
    Steps(1);
    Crosshair::DisableCursorImage();
    for (const auto& part : c.parts) EXPECT_FALSE(part.image->enabled());
    for (const auto& part : first.parts) EXPECT_TRUE(part.image->enabled());
    EXPECT_TRUE(dot.enabled());
    Crosshair::EnableCursorImage();
    for (const auto& part : c.parts) EXPECT_TRUE(part.image->enabled());
}

TEST_F(CrosshairTest, ManagerShowsOnlyTheIndexedCrosshairAndSwitchesByName) {
    Crosshair& a = MakeCrosshair("Dots");
    Crosshair& b = MakeCrosshair("Bars");
    SceneObject& pickup = world.Create("PickUp");
    CrosshairManager& m = MakeManager({&a, &b}, 1);
    // Assigned after the manager is activated but still before the first step, which is what hides
    // the button.
    m.PickUpWeaponButton = &pickup;
    Steps(1);
    EXPECT_EQ(CrosshairManager::GetInstance(), &m);
    EXPECT_FALSE(a.object().activeSelf());
    EXPECT_TRUE(b.object().activeSelf());
    EXPECT_FALSE(pickup.activeSelf());
    EXPECT_EQ(m.activeCrosshair.get(), &b);

    // An unknown name, like the index 5 below in a list of two, leaves the current choice in
    // place.
    m.DefineCrosshairByName("Nothing");
    EXPECT_EQ(m.activeCrosshair.get(), &b);
    m.DefineCrosshairByName("Dots");
    EXPECT_EQ(m.activeCrosshair.get(), &a);
    EXPECT_FALSE(a.object().activeSelf());  // the choice does not change what is shown
    m.DefineCrosshairByIndex(5);
    EXPECT_EQ(m.activeCrosshair.get(), &a);
    m.DefineCrosshairByIndex(1);
    EXPECT_EQ(m.activeCrosshair.get(), &b);
}

TEST_F(CrosshairTest, ManagerIndexOutsideTheListIsReportedAndShowsNone) {
    Crosshair& a = MakeCrosshair("Dots");
    // In place before the manager exists, so the line is caught whether it is logged at activation
    // or in the first step.
    LogCapture log;
    CrosshairManager& m = MakeManager({&a}, 3);
    Steps(1);
    EXPECT_EQ(m.activeCrosshair.get(), nullptr);
    EXPECT_FALSE(a.object().activeSelf());
    EXPECT_TRUE(log.Contains("index 3 names no crosshair"));
}

}  // namespace
}  // namespace tf::test
