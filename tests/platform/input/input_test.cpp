#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/input/register_types.h"
#include "platform/input/virtual_input.h"
#include "testkit/test_world.h"

namespace tf {
namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::ResetStatics();
        VirtualInput::ResetStatics();
    }
    // One frame of `dt`: what a frame's BeginFrame/EndFrame do to the input state.
    static void Frame(float dt = 0.1f) {
        Input::BeginFrame(dt);
        Input::EndFrame();
    }
};

TEST_F(InputTest, KeyEdgesLastExactlyTheFrameAfterTheFeed) {
    Input::FeedKey("W", true);
    EXPECT_FALSE(Input::GetKeyDown("W"));  // fed between frames: belongs to the next frame
    Frame();
    EXPECT_TRUE(Input::GetKeyDown("W"));
    EXPECT_TRUE(Input::GetKey("W"));
    Input::FeedKey("W", true);  // a key repeat changes nothing
    Frame();
    EXPECT_FALSE(Input::GetKeyDown("W"));
    EXPECT_TRUE(Input::GetKey("W"));
    Input::FeedKey("W", false);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp("W"));
    EXPECT_FALSE(Input::GetKey("W"));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp("W"));

    // A tap inside one gap between frames is still seen going down and up.
    Input::FeedMouseButton(0, true);
    Input::FeedMouseButton(0, false);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));  // Mouse0 is bound to Fire1
}

TEST_F(InputTest, UnknownKeyNamesAreReportedOnceAndIgnored) {
    LogCapture log;
    Input::FeedKey("Spacebar", true);
    Input::FeedKey("Spacebar", false);
    Frame();
    EXPECT_FALSE(Input::GetKey("Spacebar"));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Spacebar"));
}

TEST_F(InputTest, KeyAxesMoveTowardThePressedValueAndBack) {
    // Default Horizontal: 3 units/s both ways, snapping through 0 on a reversal.
    struct Step {
        const char* press;  // key held during this frame ("" = none)
        float expected;     // GetAxis after the frame
        float expectedRaw;
    };
    const Step steps[] = {
        {"D", 0.3f, 1},   {"D", 0.6f, 1}, {"D", 0.9f, 1}, {"D", 1.0f, 1},  // clamps at 1
        {"", 0.7f, 0},    {"", 0.4f, 0},                                   // gravity back
        {"A", -0.3f, -1},                                                  // snap through 0
        {"", 0.0f, 0},
    };
    const char* held = "";
    for (const Step& s : steps) {
        if (std::string(held) != s.press) {
            if (*held) Input::FeedKey(held, false);
            if (*s.press) Input::FeedKey(s.press, true);
            held = s.press;
        }
        Frame(0.1f);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), s.expected, 1e-5f)
            << "holding '" << s.press << "'";
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), s.expectedRaw);
    }
    EXPECT_EQ(Input::GetAxis("No Such Axis"), 0);
}

TEST_F(InputTest, MouseMotionAndSticksFeedTheLookAxes) {
    Input::FeedMouseMove({20, -10});
    Input::FeedMouseMove({5, 0});
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.5f);  // 25 px × 0.1
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
    Input::SetInvertY(true);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 1.0f);
    Frame();  // no motion this frame
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0);
    EXPECT_EQ(Input::mouseDelta(), Vec2(0));

    // Radial dead zone of 0.2 on the left stick, the rest rescaled to 0..1.
    Input::SetInvertY(false);
    Input::FeedGamepadAxis(GamepadAxis::LeftX, 0.15f);
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    Input::FeedGamepadAxis(GamepadAxis::LeftX, 0.6f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-5f);
    Input::FeedGamepadAxis(GamepadAxis::LeftX, 1.0f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.0f, 1e-5f);
    Input::SetStickDeadZone(0.5f);
    Input::FeedGamepadAxis(GamepadAxis::LeftX, 0.6f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.2f, 1e-5f);
    // A trigger past half way holds its button.
    Input::FeedGamepadAxis(GamepadAxis::TriggerRight, 0.9f);
    Frame();
    EXPECT_TRUE(Input::GetButton("Fire1"));
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    Frame();
    EXPECT_FALSE(Input::GetButtonDown("Fire1"));
}

TEST_F(InputTest, ScriptedAxisOverridesUntilSetBackToZero) {
    Input::SetAxis("Horizontal", 0.5f);
    Input::FeedKey("A", true);
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.5f);
    Input::SetAxis("Horizontal", 0);
    EXPECT_LT(Input::GetAxis("Horizontal"), 0);  // the keys again
    Input::SetAxis("Throttle", 1);               // a name outside the bindings is kept too
    EXPECT_EQ(Input::GetAxis("Throttle"), 1);
    EXPECT_TRUE(Input::GetButton("Throttle"));
}

TEST_F(InputTest, TouchesKeepTheirOwnPhasesAndDeltas) {
    Input::FeedTouch(1, Input::Phase::Down, {100, 100});
    Input::FeedTouch(2, Input::Phase::Down, {500, 300});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);

    Input::FeedTouch(1, Input::Phase::Move, {110, 95});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(10, -5));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);

    Input::FeedTouch(1, Input::Phase::Up, {110, 95});
    Input::FeedTouch(3, Input::Phase::Up, {0, 0});  // never went down: ignored
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);

    // A tap that begins and ends between two frames still shows, as ended, for one frame.
    Input::FeedTouch(4, Input::Phase::Down, {10, 10});
    Input::FeedTouch(4, Input::Phase::Up, {10, 10});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::TouchBeganThisFrame(4));
}

TEST_F(InputTest, VirtualButtonsCountTheirHoldersAndShareTheFrameClock) {
    VirtualInput::SetButton("Fire1", true);
    Frame();
    EXPECT_TRUE(VirtualInput::GetButtonDown("Fire1"));
    VirtualInput::SetButton("Fire1", true);  // a second finger on another fire button
    VirtualInput::SetButton("Fire1", false);
    Frame();
    EXPECT_TRUE(VirtualInput::GetButton("Fire1"));
    EXPECT_FALSE(VirtualInput::GetButtonUp("Fire1"));
    EXPECT_FALSE(VirtualInput::GetButtonDown("Fire1"));
    VirtualInput::SetButton("Fire1", false);
    VirtualInput::SetButton("Fire1", false);  // an extra release is harmless
    Frame();
    EXPECT_TRUE(VirtualInput::GetButtonUp("Fire1"));
    EXPECT_FALSE(VirtualInput::GetButton("Fire1"));

    // A control pressed while a frame runs is down for the rest of that same frame.
    Input::BeginFrame(0.1f);
    VirtualInput::SetButton("Fire2", true);
    EXPECT_TRUE(VirtualInput::GetButtonDown("Fire2"));
    Input::EndFrame();
    Frame();
    EXPECT_FALSE(VirtualInput::GetButtonDown("Fire2"));
}

// Behaviour reading input inside the engine's frame (per-frame and physics-step hooks).
class Reader final : public Behaviour {
public:
    int framesDown = 0, stepsDown = 0;
    void OnFrame() override { framesDown += Input::GetKeyDown("Space"); }
    void OnPhysicsStep() override { stepsDown += Input::GetKeyDown("Space"); }
};

TEST(InputFrames, EdgesHoldForEveryPhysicsStepOfTheirFrame) {
    test::TestWorld world;
    RegisterInputTypes();
    Input::ResetStatics();
    world.engine().AddSystem(std::make_unique<InputSystem>());
    auto& r = world.Create("reader").AddComponent<Reader>();
    world.Frames(1, 0.02f);
    Input::FeedKey("Space", true);
    world.Frames(1, 0.06f);  // three physics steps in this frame
    EXPECT_EQ(r.framesDown, 1);
    EXPECT_EQ(r.stepsDown, 3);
    world.Frames(2, 0.02f);
    EXPECT_EQ(r.framesDown, 1);
    EXPECT_TRUE(Input::GetKey("Space"));
}

}  // namespace
}  // namespace tf
