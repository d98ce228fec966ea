#pragma once
// One input event as a replay records it: what reached the input module from outside the
// simulation (a device, an input script, the autoplay bot, the on-screen controls' virtual
// axes and buttons when a driver sets them). The input module reports each one to the
// installed sink (platform/input/input_recording.h) and applies them back on replay. Names are
// views: a recorder writes them out at once, so recording allocates nothing.
#include <string_view>

namespace tf {

struct ReplayEvent {
    enum class Kind {
        Key,            // code: key code (key_names.h), down
        MouseButton,    // code: button, down
        MouseMove,      // x, y: delta in pixels (moves the position too)
        LockedMove,     // x, y: delta with a locked cursor
        MousePos,       // x, y: pointer position in pixels
        Wheel,          // x, y
        Touch,          // code: finger, phase, x, y
        PadAxis,        // code: gamepad axis, x: value
        Axis,           // name, x: Input::SetAxis
        VirtualAxis,    // name, x: VirtualInput::SetAxis
        VirtualButton,  // name, down
        Call,           // name: object path, target: Component.Operation, argument
        FrameDelta,     // x: the unscaled delta of this frame and the ones after it
        Screen,         // code: width, height: height (pixels)
        AppPause,       // down: paused
        Pref,           // name: key, target: int|float|string, argument: the value as text;
                        // an empty key: every saved value deleted
    };
    enum class Phase { Down, Move, Up };
    Kind kind = Kind::Key;
    int code = 0;
    int height = 0;  // Screen only
    bool down = false;
    Phase phase = Phase::Down;
    float x = 0, y = 0;
    std::string_view name, target, argument;

    // An event of `kind` with the fields it carries; the rest keep their defaults.
    static ReplayEvent Coded(Kind kind, int code, bool down, float x = 0) {
        ReplayEvent e;
        e.kind = kind;
        e.code = code;
        e.down = down;
        e.x = x;
        return e;
    }
    static ReplayEvent Named(Kind kind, std::string_view name, bool down, float x = 0) {
        ReplayEvent e;
        e.kind = kind;
        e.name = name;
        e.down = down;
        e.x = x;
        return e;
    }
};

}  // namespace tf
