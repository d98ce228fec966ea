// The look pads' game rules, through real touches on a pad: sensitivity from "Cam" when not
// aiming, from "Aim" on the main pad and from the scope's field of view on the scope's pad
// when aiming, and the release.
#include "controls_fixture.h"
#include "core/preference_keys.h"
#include "platform/core/type_registry.h"
#include "platform/input/virtual_input.h"
#include "platform/ui/touch_look_pad.h"
#include "player/platform_controller.h"

namespace tf::test {
namespace {

class LookPadRulesTest : public ControlsTest {
protected:
    // A pad over the right half of the screen named `name`, and the platform switch that
    // installs the game's rules at its creation.
    TouchLookPad& Pad(const char* name) {
        world.Create("Platform").AddComponent<PlatformController>().Mobile = true;
        TouchLookPad& pad = Element(name, {640, 0}, {640, 720}).AddComponent<TouchLookPad>();
        world.Frames(3, kFrame);  // a settled smoothed frame time
        return pad;
    }
    // Finger down at (900, 300), then moved by `d` pixels.
    void Drag(Vec2 d) {
        Input::FeedTouch(0, Input::Phase::Down, {900, 300});
        world.Frames(1, kFrame);
        Input::FeedTouch(0, Input::Phase::Move, Vec2(900, 300) + d);
        world.Frames(1, kFrame);
    }
    static Vec2 Look() {
        return {VirtualInput::GetAxis("HorizontalPad"), VirtualInput::GetAxis("VerticalPad")};
    }
};

TEST_F(LookPadRulesTest, NotAimingADragOf40PixelsWithCamAtHalfGives5) {
    Write(pref::kCam, 0.5f);
    Pad("Touchpad");
    Drag({40, -20});
    EXPECT_NEAR(Look().x, 5, 1e-4f);
    EXPECT_NEAR(Look().y, -2.5f, 1e-4f);
    // A finger that rests for more than two frames stops turning the view.
    world.Frames(3, kFrame);
    EXPECT_EQ(Look(), Vec2(0));
}

TEST_F(LookPadRulesTest, AimingTheMainPadUsesAimAndTheScopePadTheFieldOfView) {
    struct Case {
        const char* pad;
        float expected;  // for a 40-pixel drag at 60 frames per second
    };
    const Case cases[] = {
        {"Touchpad", 40 * kFrame * 2},              // "Aim" 2
        {"SniperTouchPad", 40 * kFrame * 25 / 50},  // "SniperSliderValue" 25
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pad);
        Write(pref::kCam, 0.5f);
        Write(pref::kAim, 2.0f);
        Write(pref::kSniperSliderValue, 25.0f);
        TouchLookPad& pad = Pad(c.pad);
        TouchLookPad::aiming = true;
        Drag({40, 0});
        EXPECT_NEAR(Look().x, c.expected, 1e-4f);
        Input::FeedTouch(0, Input::Phase::Up, {940, 300});
        world.Frames(4, kFrame);
        pad.object().SetActive(false);
    }
}

TEST_F(LookPadRulesTest, AFreshStoreTurnsWithTheSensitivityScreensDefaults) {
    Pad("Touchpad");
    Drag({40, 0});
    EXPECT_NEAR(Look().x, 40 * 0.5f * 0.25f, 1e-4f);
    TouchLookPad::aiming = true;
    Input::FeedTouch(0, Input::Phase::Move, {980, 300});
    world.Frames(1, kFrame);
    EXPECT_NEAR(Look().x, 40 * kFrame * 1, 1e-4f);
}

TEST_F(LookPadRulesTest, AfterReleaseEachFrameEasesAndDividesByAThousand) {
    Write(pref::kCam, 1.0f);
    Pad("Touchpad");
    Drag({40, 0});
    ASSERT_NEAR(Look().x, 10, 1e-4f);
    Input::FeedTouch(0, Input::Phase::Up, {940, 300});
    world.Frames(1, kFrame);
    const float first = 10 * (1 - 3 * kFrame) / 1000;
    EXPECT_NEAR(Look().x, first, 1e-7f);
    world.Frames(1, kFrame);
    EXPECT_NEAR(Look().x, first * (1 - 3 * kFrame) / 1000, 1e-9f);
    world.Frames(1, kFrame);
    EXPECT_EQ(Look().x, 0);
}

TEST_F(LookPadRulesTest, WithoutInertiaTheValueIsZeroAfterRelease) {
    Write(pref::kCam, 1.0f);
    Pad("Touchpad").inertia = false;
    Drag({40, 0});
    Input::FeedTouch(0, Input::Phase::Up, {940, 300});
    world.Frames(1, kFrame);
    EXPECT_EQ(Look(), Vec2(0));
}

TEST_F(LookPadRulesTest, TheRulesComeBackAfterAStaticsResetWithTheControls) {
    ResetProcessStatics();  // drops every pad rule, as between tests
    Input::SetScreenSize({1280, 720});
    Write(pref::kCam, 0.5f);
    Pad("Touchpad");  // the platform switch puts them back
    Drag({40, 0});
    EXPECT_NEAR(Look().x, 5, 1e-4f);
}

}  // namespace
}  // namespace tf::test
