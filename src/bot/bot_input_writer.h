#pragma once
// The bot's hands: everything it does reaches the game as the input events a player's device
// or the input script would make (ScriptEvent, fed by the app's sink, the same FeedScriptEvent
// a script uses, so a recorder sees the bot's play like any other input). Virtual axes of the
// on-screen stick and look pad, presses of the on-screen buttons, keys, and finger taps on UI
// elements by path. Nothing here calls game code.
//
// Per frame: set what is wanted (Move, Look, Press, Tap), then Flush() once before the frame
// runs. Axes are sent only when they change; a press goes down on one frame and up on the next.
#include <functional>
#include <string>

#include "platform/core/math.h"

namespace tf {

struct ScriptEvent;
class Scene;

class BotInputWriter {
public:
    using Sink = std::function<void(const ScriptEvent&)>;
    explicit BotInputWriter(Sink sink) : sink_(std::move(sink)) {}

    // The movement stick, -1..1 each (x right, y forward, relative to the view).
    void Move(float x, float y) { move_ = Vec2(x, y); }
    // The look pad's output this frame: degrees of turn are value × the rig's turn speed.
    void Look(float x, float y) { look_ = Vec2(x, y); }
    // An on-screen button ("Fire1", "Fire2", ...): down this frame, up the next.
    void Press(const char* button);
    // A key ("G"): down this frame, up the next.
    void PressKey(const char* key);
    // A finger tap on the centre of a UI element: down this frame, up the next. False (with
    // why) when the element cannot be pressed now (hidden, covered, not there).
    bool Tap(Scene& scene, const std::string& path, std::string* why = nullptr);
    bool tapPending() const { return tapDown_; }

    // Sends this frame's events. Call once before every frame.
    void Flush();
    // Lets go of everything (axes to 0, nothing held), e.g. when a scene ends.
    void Release();

    int pressCount() const { return presses_; }

private:
    void SendAxis(const char* name, float value);
    Sink sink_;
    Vec2 move_{0}, look_{0};
    Vec2 sentMove_{0}, sentLook_{0};
    const char* pressed_ = nullptr;  // pressed this frame, lifted at the next Flush
    const char* held_ = nullptr;     // to lift at this Flush
    const char* key_ = nullptr;
    const char* keyHeld_ = nullptr;
    bool tapDown_ = false, tapHeld_ = false;
    Vec2 tapAt_{0};
    int presses_ = 0;
};

}  // namespace tf
