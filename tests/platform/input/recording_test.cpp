// The recording point: what outside drivers feed between frames is recorded, with the frame it
// comes before; what the game makes of input while a frame runs (an on-screen button pressed
// by a touch) is not, since a replay makes it again; and a replayed event acts as the original.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input/input.h"
#include "platform/input/input_recording.h"
#include "platform/input/input_system.h"
#include "platform/input/sdl_input_bridge.h"
#include "platform/input/virtual_input.h"
#include "platform/runner/replay_file.h"
#include "platform/runner/replay_recorder.h"
#include "testkit/test_world.h"

namespace tf {
namespace {

// Stands for an on-screen button: while a frame runs it turns a held finger into "Fire1".
class FakeTouchButton : public Behaviour {
public:
    void OnFrame() override {
        const bool touched = Input::touchCount() > 0;
        if (touched != held) VirtualInput::SetButton("Fire1", touched);
        held = touched;
    }
    bool held = false;
};

TEST(InputRecording, OutsideInputIsRecordedByFrameAndTheGamesOwnIsNot) {
    test::TempDir dir;
    const std::string path = dir.File("in.rec");
    {
        test::TestWorld world;
        Input::ResetStatics();
        VirtualInput::ResetStatics();
        world.engine().AddSystem(std::make_unique<InputSystem>());
        world.Create("Button").AddComponent<FakeTouchButton>();
        auto recorder = std::make_unique<ReplayRecorder>(path, ReplayStart{});
        world.engine().AddSystem(std::move(recorder));
        world.Frames(2);
        Input::FeedTouch(3, Input::Phase::Down, {10, 20});  // before frame 3
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.scancode = SDL_SCANCODE_LSHIFT;
        HandleSdlEvent(key);  // a device, through the SDL bridge
        world.Frames(1);
        EXPECT_TRUE(VirtualInput::GetButton("Fire1"));    // the button took the touch
        Input::FeedTouch(3, Input::Phase::Up, {10, 20});  // before frame 4
        Input::FeedMouseButton(1, true);
        VirtualInput::SetAxis("Horizontal", 0.25f);  // a driver's stick (the bot's)
        world.Frames(2);
    }
    ReplayFile f;
    std::vector<std::string> errors;
    ASSERT_TRUE(f.Load(path, errors)) << errors.front();
    std::vector<std::string> got;
    for (const RecordedEvent& r : f.events) {
        const ReplayEvent e = r.event();
        got.push_back(std::to_string(r.frame) + " " + std::to_string(static_cast<int>(e.kind)) +
                      " " + std::string(e.name) + (e.down ? " down" : ""));
    }
    using K = ReplayEvent::Kind;
    auto line = [](long frame, K kind, const char* name = "", bool down = false) {
        return std::to_string(frame) + " " + std::to_string(static_cast<int>(kind)) + " " + name +
               (down ? " down" : "");
    };
    // No "Fire1" anywhere: the game pressed it; mouse buttons are not also keys.
    EXPECT_EQ(got, (std::vector<std::string>{line(3, K::Touch), line(3, K::Key, "LeftShift", true),
                                             line(4, K::Touch), line(4, K::MouseButton, "", true),
                                             line(4, K::VirtualAxis, "Horizontal")}));
    EXPECT_EQ(f.frames, 5);
}

TEST(InputRecording, ARecordedEventActsAsTheOriginal) {
    Input::ResetStatics();
    VirtualInput::ResetStatics();
    Input::SetScreenSize({1000, 500});
    ReplayEvent key = ReplayEvent::Named(ReplayEvent::Kind::Key, "Space", true);
    ReplayEvent touch;
    touch.kind = ReplayEvent::Kind::Touch;
    touch.code = 2;
    touch.phase = ReplayEvent::Phase::Down;
    touch.x = 100;
    touch.y = 50;
    ReplayEvent button = ReplayEvent::Named(ReplayEvent::Kind::VirtualButton, "Switch", true);
    ReplayEvent pad = ReplayEvent::Coded(ReplayEvent::Kind::PadAxis,
                                         static_cast<int>(GamepadAxis::LeftX), false, 1);
    for (const ReplayEvent& e : {key, touch, button, pad}) ApplyRecordedInput(e);
    Input::BeginFrame(0.02f);
    EXPECT_TRUE(Input::GetKeyDown("Space"));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(100, 50));
    EXPECT_TRUE(VirtualInput::GetButtonDown("Switch"));
    EXPECT_GT(Input::GetAxisRaw("Horizontal"), 0.5f);
    Input::EndFrame();
}

}  // namespace
}  // namespace tf
