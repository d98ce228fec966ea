// Look input: smoothing, the wrap of lookAngle, the tilt clamp, the cover yaw window, the shot
// kick and the crosshair spread on fast look, and the takedown taking over the view.
#include "camera_fixture.h"
#include "combat/stealth_kill.h"
#include "platform/input/input.h"
#include "platform/input/virtual_input.h"

namespace tf::test {
namespace {

using RigLookTest = CameraTest;

// Degrees between two rotations.
float Off(const Quat& a, const Quat& b) { return AngleBetween(a, b); }

// Sets the touch pad's two look axes. They keep their values until set again, so one call holds
// the pad through any number of steps.
void Pad(float x, float y) {
    VirtualInput::SetAxis("HorizontalPad", x);
    VirtualInput::SetAxis("VerticalPad", y);
}

TEST_F(RigLookTest, HeldPadIsSmoothedThenTurnsAtTurnSpeedPerFrame) {
    // Mobile has to be set in the setup function: MakeRig copies it to the platform switch before
    // the rig is activated.
    Rig rig = MakeRig([](FreeCameraLook& l) { l.Mobile = true; });
    Pad(1, 0);
    Steps(6);
    EXPECT_LT(rig.look->smoothX, 0.8f);  // 0.12 s: still well short
    Steps(6);
    EXPECT_NEAR(rig.look->smoothX, 0.95f, 0.015f);  // 0.24 s: about 95 %
    // Lets the smoothing settle, so that smoothX is practically 1 and the next frame turns by the
    // full 1 × turnSpeed 1.5.
    Steps(50);
    const float before = rig.look->lookAngle;
    Steps(1);
    EXPECT_NEAR(rig.look->lookAngle - before, 1.5f, 0.01f);
    EXPECT_LT(Off(rig.look->transform().rotation(), AngleAxis(rig.look->lookAngle, axis::kUp)),
              1e-2f);
}

TEST_F(RigLookTest, LookAngleBeyondAWholeTurnWrapsToZero) {
    struct Case {
        float start, input, expected;
    };
    // Past a whole turn the angle is set to 0, not reduced by 360: 360.5 becomes 0 and not 0.5.
    // The limit itself is still allowed, so 359 + 1 stays 360.
    const Case cases[] = {
        {359.5f, 1, 0},    // 360.5: a jump of 0.5, not of 360
        {-359.5f, -1, 0},  // the other way round
        {359, 1, 360},     // exactly 360 is kept
        {10, 1, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.input);
        Rig rig = MakeRig([&](FreeCameraLook& l) {
            l.Mobile = true;
            // Without smoothing and with a turnSpeed of 1, a pad value of 1 adds exactly one
            // degree in one step.
            l.turnsmoothing = 0;
            l.turnSpeed = 1;
            l.lookAngle = c.start;
        });
        Pad(c.input, 0);
        Steps(1);
        EXPECT_NEAR(rig.look->lookAngle, c.expected, 1e-4f);
        EXPECT_LT(Off(rig.look->transform().rotation(), AngleAxis(c.expected, axis::kUp)), 1e-2f);
        // The old rig has to be gone before the next case, or two rigs would read the same pad.
        world.scene().Destroy(rig.look->object());
        Steps(1);
    }
}

TEST_F(RigLookTest, TiltStaysWithinMinusTiltMinAndTiltMax) {
    Rig rig = MakeRig([](FreeCameraLook& l) {
        l.Mobile = true;
        l.turnsmoothing = 0;
    });
    // Checks the limits after every frame, so an overshoot corrected a frame later would still be
    // caught. A failed ASSERT leaves only this lambda, not the test.
    auto sweep = [&](float y, int frames) {
        Pad(0, y);
        for (int i = 0; i < frames; ++i) {
            Steps(1);
            ASSERT_GE(rig.look->tiltAngle, -45);
            ASSERT_LE(rig.look->tiltAngle, 75);
        }
    };
    // Each frame tilts by 7 × 1.5 = 10.5 degrees, so -45 is reached in the fifth of ten frames.
    // The way back to 75 is 120 degrees, twelve frames out of twenty.
    sweep(7, 10);  // input up tilts up (negative) until -tiltMin
    EXPECT_FLOAT_EQ(rig.look->tiltAngle, -45);
    sweep(-7, 20);
    EXPECT_FLOAT_EQ(rig.look->tiltAngle, 75);
    // The tilt pivot (the camera's grandparent) carries the pitch.
    EXPECT_EQ(rig.look->pivot.get(), rig.shoulder);
    EXPECT_LT(Off(rig.shoulder->localRotation(), AngleAxis(75, axis::kRight)), 1e-2f);
}

TEST_F(RigLookTest, CoverWindowFollowsThePlayersSignedYaw) {
    struct Case {
        const char* what;
        float playerYaw;
        int coverDirection;
        float low, high;  // the yaw window reached by pushing left and right
    };
    // The window is 30 degrees either side of a centre. A player turned to the side gives its
    // signed yaw, so 270 counts as -90 and the window is -120 to -60 whatever the cover direction.
    // Near world forward the centre is the yaw times minus the direction: 20 with direction 1
    // gives -20, so -50 to 10, and with -1 gives 20, so -10 to 50.
    const Case cases[] = {
        {"facing east", 90, 1, 60, 120},
        {"facing west", 270, 1, -120, -60},
        {"facing west, left cover", 270, -1, -120, -60},
        {"near world forward, right cover", 20, 1, -50, 10},
        {"near world forward, left cover", 20, -1, -10, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& player = Player(Vec3(0), c.playerYaw);
        Rig rig = MakeRig([&](FreeCameraLook& l) {
            l.Mobile = true;
            l.turnsmoothing = 0;
            l.turnSpeed = 1;
            l.inCover = true;
            l.coverDirection = c.coverDirection;
            l.coverAngleMin = -30;
            l.coverAngleMax = 30;
        });
        // A push of 200 degrees overshoots the 60 degree window from either edge, and the third
        // push shows that the first edge can be reached again. From an edge the angle gets no
        // further than 120 + 200 = 320, so the wrap at 360 stays out of it.
        for (float push : {200.0f, -200.0f, 200.0f}) {
            Pad(push, 0);
            Steps(2);
            EXPECT_NEAR(rig.look->lookAngle, push > 0 ? c.high : c.low, 1e-3f);
        }
        world.scene().Destroy(player);
        world.scene().Destroy(rig.look->object());
        Steps(1);
    }
}

TEST_F(RigLookTest, ShotKickLiftsOnlyTheMouseLookButSpreadsTheCrosshairEither) {
    for (bool mobile : {false, true}) {
        SCOPED_TRACE(mobile ? "touch" : "mouse");
        Crosshair& crosshair = MakeCrosshair();
        CrosshairManager& manager = MakeManager({&crosshair}, 0);
        Rig rig = MakeRig([&](FreeCameraLook& l) {
            l.Mobile = mobile;
            l.turnsmoothing = 0;
        });
        // Lets the rig find the manager before the kick, without a time step that would already
        // decay it.
        world.Frames(1, 0.0f);
        ASSERT_EQ(rig.look->crosshairManager.get(), &manager);
        rig.look->WiggleCrosshairAndCamera(0.03f);
        EXPECT_FLOAT_EQ(rig.look->offsetY, 0.03f);
        Steps(1);
        // The kick decays by the 0.02 s step before it is read: 0.01 × turnSpeed 1.5.
        EXPECT_NEAR(rig.look->tiltAngle, mobile ? 0.0f : -0.015f, 1e-5f);
        // One frame of wiggle takes the spread from 15 to about 15.86, so 15.5 tells it apart from
        // a crosshair at rest.
        EXPECT_GT(crosshair.currentSpread, 15.5f);
        world.scene().Destroy(rig.look->object());
        world.scene().Destroy(manager.object());
        // Removing the canvas takes the crosshair with it, and MakeCrosshair builds a new one for
        // the next case.
        world.scene().Destroy(*world.scene().Find("Canvas"));
        Steps(1);
    }
}

TEST_F(RigLookTest, OnlyFastLookSpreadsTheCrosshair) {
    for (float x : {0.2f, 0.5f}) {
        SCOPED_TRACE(x);
        Crosshair& crosshair = MakeCrosshair();
        CrosshairManager& manager = MakeManager({&crosshair}, 0);
        Rig rig = MakeRig([](FreeCameraLook& l) { l.Mobile = true; });
        world.Frames(1, 0.0f);
        Pad(x, 0);
        Steps(2);
        // Holds for 0.5 only. The comparison with 0.2f is exact because the loop uses the same
        // literal. The 0.1 above rest allows for rounding and is well below what a single wiggle
        // frame adds.
        EXPECT_EQ(crosshair.currentSpread > 15.1f, x > 0.2f);
        // The axis would otherwise keep its value and feed the next case's rig from its first
        // frame.
        Pad(0, 0);
        world.scene().Destroy(rig.look->object());
        world.scene().Destroy(manager.object());
        world.scene().Destroy(*world.scene().Find("Canvas"));
        Steps(1);
    }
}

TEST_F(RigLookTest, TakedownIgnoresLookInputAndMayTurnTheRigItself) {
    SceneObject& marker = world.Create("EnemyBack");
    marker.transform().SetPosition(Vec3(10, 0, 0));
    auto& takedown = world.Create("Stealth").AddComponent<StealthKill>();
    takedown.EnemyPosition = &marker;  // a takedown runs on a victim
    takedown.Stealthkill = true;
    Rig rig = MakeRig([](FreeCameraLook& l) {
        l.Mobile = true;
        l.turnsmoothing = 0;
        l.lookAngle = 30;
    });
    // Unsmoothed, this would turn and tilt the rig by 5 × 1.5 = 7.5 degrees a step, so angles that
    // stay at 30 and 0 show that the input was ignored.
    Pad(5, 5);
    Steps(2);
    EXPECT_FLOAT_EQ(rig.look->lookAngle, 30);
    EXPECT_FLOAT_EQ(rig.look->tiltAngle, 0);

    // With these two flags up as well, the takedown also turns the rig, towards EnemyPosition.
    takedown.CameraRot = true;
    takedown.BeforeStealth = true;
    Steps(1);
    const Vec3 f = rig.look->transform().forward();
    // There is no player to follow, so the rig is still at the origin and the marker lies straight
    // along +x.
    EXPECT_NEAR(f.x, 1, 1e-4f);  // facing the marker
    // The turn goes to the transform alone; lookAngle keeps its value from before the takedown.
    EXPECT_FLOAT_EQ(rig.look->lookAngle, 30);
}

}  // namespace
}  // namespace tf::test
