// The two ways input arrives: SDL events from the window and the headless input script.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/reflect.h"
#include "platform/input/input.h"
#include "platform/input/script_input_feed.h"
#include "platform/input/sdl_input_bridge.h"
#include "platform/input/virtual_input.h"
#include "platform/runner/input_script.h"

namespace tf {
namespace {

class FeedTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::ResetStatics();
        VirtualInput::ResetStatics();
        Input::SetScreenSize({1000, 500});
    }
    static void Frame() {
        Input::BeginFrame(0.02f);
        Input::EndFrame();
    }
};

TEST_F(FeedTest, SdlEventsArriveInTheGameConventions) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_LSHIFT;
    EXPECT_TRUE(HandleSdlEvent(e));
    e.key.keysym.scancode = SDL_SCANCODE_1;
    HandleSdlEvent(e);

    // The window's top-left origin becomes the game's bottom-left one (no window: the
    // screen size stands in for it).
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 100;
    m.motion.y = 100;
    HandleSdlEvent(m);
    m.motion.x = 130;
    m.motion.y = 80;
    HandleSdlEvent(m);
    // SDL's copy of a touch as a mouse event is skipped: the finger arrives on its own.
    SDL_Event synth{};
    synth.type = SDL_MOUSEBUTTONDOWN;
    synth.button.which = SDL_TOUCH_MOUSEID;
    synth.button.button = SDL_BUTTON_LEFT;
    HandleSdlEvent(synth);

    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.touchId = 7;
    f.tfinger.fingerId = 123456789;
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.1f;
    HandleSdlEvent(f);

    SDL_Event pad{};
    pad.type = SDL_CONTROLLERAXISMOTION;
    pad.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    pad.caxis.value = -32767;  // pushed up
    HandleSdlEvent(pad);

    SDL_Event other{};
    other.type = SDL_WINDOWEVENT;
    EXPECT_FALSE(HandleSdlEvent(other));

    Frame();
    EXPECT_TRUE(Input::GetKeyDown("LeftShift"));
    EXPECT_TRUE(Input::GetKey("Alpha1"));
    EXPECT_EQ(Input::mousePosition(), Vec2(130, 420));
    EXPECT_EQ(Input::mouseDelta(), Vec2(30, 20));
    EXPECT_FALSE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);  // small numbers for the game
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(250, 450));
    EXPECT_NEAR(Input::GetAxis("Vertical"), 1, 1e-4f);

    f.type = SDL_FINGERUP;
    HandleSdlEvent(f);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

// A pad plugged in while the game runs (SDL's virtual joystick, as a game controller): the
// bridge opens it on its "added" event, its stick and buttons reach the named axes, and
// unplugging it leaves nothing held.
TEST_F(FeedTest, AGamepadPluggedInDrivesTheBindingsAndUnpluggingReleasesIt) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    auto pump = [] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) HandleSdlEvent(e);
        Frame();
    };
    pump();
    const int device = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(device);  // the test's own handle, to move the pad
    ASSERT_NE(pad, nullptr);
    pump();  // the "added" event opens it as a controller
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32767);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 1);
    SDL_JoystickUpdate();
    pump();
    EXPECT_GT(Input::GetAxisRaw("Vertical"), 0.9f) << "stick up walks ahead";
    EXPECT_TRUE(Input::GetButton("Crouch"));

    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(device);
    pump();
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0);
    EXPECT_FALSE(Input::GetButton("Crouch")) << "an unplugged pad holds no button";
    CloseSdlGameControllers();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

TEST_F(FeedTest, ScriptEventsFeedTheSameState) {
    InputScript script;
    std::vector<std::string> errors;
    ASSERT_TRUE(
        script.Parse("0 key down W\n"
                     "0 mouse down 1\n"
                     "0 mouse move 10 -5\n"
                     "0 button down Fire2\n"
                     "0 touch down 2 300 200\n"
                     "0 axis Horizontal -1\n",
                     "t.txt", errors))
        << (errors.empty() ? "" : errors[0]);
    for (const ScriptEvent& e : script.events()) FeedScriptEvent(e);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown("W"));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_TRUE(Input::GetButton("Fire2"));
    EXPECT_EQ(Input::mouseDelta(), Vec2(10, -5));
    EXPECT_TRUE(VirtualInput::GetButtonDown("Fire2"));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(300, 200));
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1);
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), -1);
}

// A component with one bound operation, for the checks of "call" lines.
class Lever : public Behaviour {
public:
    void Pull() {}
    static void Describe(TypeInfo<Lever>& t) { t.Operation("Pull", &Lever::Pull); }
};

TEST_F(FeedTest, ScriptNamesAreCheckedBeforeTheRun) {
    RegisterType<Lever>("Lever");
    InputScript script;
    std::vector<std::string> errors;
    ASSERT_TRUE(
        script.Parse("0 key down W\n"
                     "1 key down Wubble\n"
                     "2 call Gate Lever.Pull\n"
                     "3 call Gate Lever.Push\n"
                     "4 call Gate Crank.Turn\n"
                     "5 call Gate Lever.Pull 3\n",
                     "t.txt", errors));
    EXPECT_FALSE(CheckScriptNames(script, "t.txt", errors));
    EXPECT_EQ(errors, (std::vector<std::string>{"t.txt:2: unknown key 'Wubble'",
                                                "t.txt:4: Lever has no operation 'Push'",
                                                "t.txt:5: unknown component type 'Crank'",
                                                "t.txt:6: Lever.Pull takes no argument"}));
}

}  // namespace
}  // namespace tf
