// The platform switch shows or hides the touch controls at creation and publishes its flags;
// the fire button lets go when it is hidden while held.
#include "controls_fixture.h"
#include "player/fire_button.h"
#include "player/platform_controller.h"

namespace tf::test {
namespace {

using PlatformTest = ControlsTest;

TEST_F(PlatformTest, TouchControlsFollowMobileAtCreation) {
    struct Case {
        bool mobile;
        bool pc;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.mobile);
        // Both controls start in the state opposite to the one expected, so the checks pass only
        // if the platform switch really changes them.
        SceneObject& stick = Element("Joystick", Vec2(0), Vec2(100), !c.mobile);
        SceneObject& pad = Element("Touchpad", Vec2(0), Vec2(100), !c.mobile);
        SceneObject& host = world.Create("Platform");
        // The host stays off while its fields are filled, because creation reads them and happens
        // when the host is switched on.
        host.SetActive(false);
        auto& pcon = host.AddComponent<PlatformController>();
        pcon.Mobile = c.mobile;
        pcon.Pc = c.pc;
        // The null in the middle must be skipped without cutting off the pad that follows it.
        pcon.MobileControles = {&stick.transform(), nullptr, &pad.transform()};
        host.SetActive(true);
        EXPECT_EQ(stick.activeSelf(), c.mobile);
        EXPECT_EQ(pad.activeSelf(), c.mobile);
        EXPECT_EQ(PlatformController::MobileRef, c.mobile);
        EXPECT_EQ(PlatformController::PcRef, c.pc);
    }
}

TEST_F(PlatformTest, FireButtonHiddenWhileHeldLetsGoButASecondButtonDoesNot) {
    SceneObject& group = Element("FireButtonCanvas", Vec2(1000, 100), Vec2(150));
    SceneObject& fire = world.Create("Fire", &group.transform());
    auto& rt = fire.AddComponent<RectTransform>();
    // The anchors stretch the button over its group, x 1000 to 1150 and y 100 to 250, so the touch
    // at (1050, 150) lands on it and well away from the second button.
    rt.anchorMin = Vec2(0);
    rt.anchorMax = Vec2(1);
    fire.AddComponent<UiImage>();
    fire.AddComponent<FireButton>();
    SceneObject& second = Element("SecondFire", Vec2(100, 500), Vec2(100));
    second.AddComponent<FireButton>();
    world.Frames(1);

    Input::FeedTouch(0, Input::Phase::Down, {1050, 150});
    world.Frames(3);
    EXPECT_TRUE(FireButton::Fire);
    // Fire is one static flag for both buttons, so hiding one that holds no finger must not end
    // the other's press.
    second.SetActive(false);
    EXPECT_TRUE(FireButton::Fire);
    // Hiding the parent must clear the flag at once, since no frame runs before the check.
    group.SetActive(false);  // aiming ended with the finger still down
    EXPECT_FALSE(FireButton::Fire);
    Input::FeedTouch(0, Input::Phase::Up, {1050, 150});
    world.Frames(1);
    EXPECT_FALSE(FireButton::Fire);
}

}  // namespace
}  // namespace tf::test
