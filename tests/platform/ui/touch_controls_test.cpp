#include <gtest/gtest.h>

#include "platform/ui/touch_button.h"
#include "platform/ui/touch_joystick.h"
#include "platform/ui/touch_look_pad.h"
#include "ui_fixture.h"

namespace tf {
namespace {

// A 1280 × 720 canvas at scale 1 with a joystick (centre 200, 200, radius 100), a look pad
// on the right half and a fire button in the top-right corner.
struct ControlsScreen {
    test::UiWorld ui;
    TouchJoystick* stick = nullptr;
    TouchLookPad* pad = nullptr;
    TouchButton* fire = nullptr;
    ControlsScreen() {
        Canvas& c = ui.MakeCanvas();
        stick = &ui.Element("Joystick", c, {100, 100}, {200, 200}).AddComponent<TouchJoystick>();
        stick->deadZone = 0.1f;
        SceneObject& padObj = ui.Element("Touchpad", c, {640, 0}, {640, 500});
        padObj.GetComponent<UiImage>()->color.a = 0;  // an invisible pad still takes touches
        pad = &padObj.AddComponent<TouchLookPad>();
        fire = &ui.Element("Fire", c, {1100, 540}, {150, 150}).AddComponent<TouchButton>();
        ui.Frame();
    }
};

TEST(TouchJoystick, ValuesAreZeroInsideTheDeadZoneAndOneAtTheRim) {
    struct Case {
        Vec2 offset;  // from the stick's centre, pixels
        Vec2 expected;
    };
    const Case cases[] = {
        {{5, 0}, {0, 0}},          // inside the dead zone
        {{10, 0}, {0, 0}},         // exactly on it
        {{55, 0}, {0.5f, 0}},      // halfway between the dead zone and the rim
        {{0, -100}, {0, -1}},      // on the rim
        {{0, 300}, {0, 1}},        // beyond the rim: clamped
        {{60, 80}, {0.6f, 0.8f}},  // a diagonal on the rim keeps its direction
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.offset.x << "," << k.offset.y);
        ControlsScreen s;
        Input::FeedTouch(0, Input::Phase::Down, {200, 200});
        s.ui.Frame();
        Input::FeedTouch(0, Input::Phase::Move, Vec2(200, 200) + k.offset);
        s.ui.Frame();
        EXPECT_NEAR(VirtualInput::GetAxis("Horizontal"), k.expected.x, 1e-4f);
        EXPECT_NEAR(VirtualInput::GetAxis("Vertical"), k.expected.y, 1e-4f);
        Input::FeedTouch(0, Input::Phase::Up, Vec2(200, 200) + k.offset);
        s.ui.Frame();
        EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0);
        EXPECT_EQ(VirtualInput::GetAxis("Vertical"), 0);
    }
}

TEST(TouchJoystick, WorksWithTheMouseAndLetsGoWhenHidden) {
    ControlsScreen s;
    Input::FeedMousePosition({200, 200});
    Input::FeedMouseButton(0, true);
    s.ui.Frame();
    Input::FeedMousePosition({300, 200});
    s.ui.Frame();
    EXPECT_NEAR(VirtualInput::GetAxis("Horizontal"), 1, 1e-4f);
    s.stick->object().SetActive(false);  // the touch controls switched off mid-push
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0);
    Input::FeedMouseButton(0, false);
    s.ui.Frame();
}

TEST(TouchLookPad, ScriptedDragPublishesItsMovementUnderTheRules) {
    ControlsScreen s;
    Input::FeedTouch(3, Input::Phase::Down, {900, 200});
    s.ui.Frame();
    EXPECT_EQ(s.pad->value(), Vec2(0));  // a press is a drag of nothing
    Input::FeedTouch(3, Input::Phase::Move, {940, 190});
    s.ui.Frame();
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("HorizontalPad"), 40);  // default: pixels × 1
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("VerticalPad"), -10);

    // A game rule: the sensitivity setting 0.5 and a quarter factor while not aiming.
    TouchLookPad::SetRules({[](const TouchLookPad&, int, float px) {
                                return TouchLookPad::aiming ? px : px * 0.5f * 0.25f;
                            },
                            {}});
    Input::FeedTouch(3, Input::Phase::Move, {980, 190});
    s.ui.Frame();
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("HorizontalPad"), 5);
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("VerticalPad"), 0);

    // A finger resting on the pad stops turning after more than two frames.
    s.ui.Frame();
    s.ui.Frame();
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("HorizontalPad"), 5);
    s.ui.Frame();
    EXPECT_EQ(VirtualInput::GetAxis("HorizontalPad"), 0);

    // Released with inertia: eased toward 0 by friction (3) × frame time, frame by frame.
    Input::FeedTouch(3, Input::Phase::Move, {1020, 190});
    s.ui.Frame();
    Input::FeedTouch(3, Input::Phase::Up, {1020, 190});
    s.ui.Frame();
    const float dt = 1.0f / 60.0f;
    EXPECT_NEAR(VirtualInput::GetAxis("HorizontalPad"), 5 * (1 - 3 * dt), 1e-4f);
    s.ui.Frame();
    EXPECT_NEAR(VirtualInput::GetAxis("HorizontalPad"), 5 * (1 - 3 * dt) * (1 - 3 * dt), 1e-4f);

    // Without inertia the values are 0 at release.
    s.pad->inertia = false;
    Input::FeedTouch(3, Input::Phase::Down, {900, 200});
    s.ui.Frame();
    Input::FeedTouch(3, Input::Phase::Move, {960, 200});
    s.ui.Frame();
    EXPECT_GT(VirtualInput::GetAxis("HorizontalPad"), 0);
    Input::FeedTouch(3, Input::Phase::Up, {960, 200});
    s.ui.Frame();
    EXPECT_EQ(VirtualInput::GetAxis("HorizontalPad"), 0);
}

TEST(TouchControls, SeveralFingersWorkSeveralControlsAtOnce) {
    ControlsScreen s;
    Input::FeedTouch(0, Input::Phase::Down, {200, 200});   // move
    Input::FeedTouch(1, Input::Phase::Down, {900, 200});   // look
    Input::FeedTouch(2, Input::Phase::Down, {1170, 600});  // fire
    s.ui.Frame();
    EXPECT_TRUE(VirtualInput::GetButtonDown("Fire1"));
    Input::FeedTouch(0, Input::Phase::Move, {200, 300});
    Input::FeedTouch(1, Input::Phase::Move, {920, 200});
    // A second finger landing on the stick does not take it over.
    Input::FeedTouch(4, Input::Phase::Down, {150, 150});
    s.ui.Frame();
    EXPECT_NEAR(VirtualInput::GetAxis("Vertical"), 1, 1e-4f);
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("HorizontalPad"), 20);
    EXPECT_TRUE(VirtualInput::GetButton("Fire1"));
    EXPECT_FALSE(VirtualInput::GetButtonDown("Fire1"));

    Input::FeedTouch(2, Input::Phase::Up, {1170, 600});
    Input::FeedTouch(4, Input::Phase::Up, {150, 150});
    s.ui.Frame();
    EXPECT_TRUE(VirtualInput::GetButtonUp("Fire1"));
    EXPECT_NEAR(VirtualInput::GetAxis("Vertical"), 1, 1e-4f);  // still pushed by finger 0
    EXPECT_TRUE(s.stick->held());
    EXPECT_TRUE(s.pad->touched());
}

}  // namespace
}  // namespace tf
