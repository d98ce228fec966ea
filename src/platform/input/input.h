#pragma once
// What the game reads of the player's devices: keys, mouse buttons, mouse position and
// motion, touches (several fingers at once), gamepad sticks, and the named axes and buttons
// of the bindings ("Horizontal", "Vertical", "Mouse X", "Mouse Y", "Fire1", "Fire2", "Jump",
// "Use", "Crouch", "Shoulder", "NextWeapon").
//
// Everything arrives through the Feed functions: the SDL bridge (sdl_input_bridge.h) and the
// headless runner's input script call the same ones, so a scripted run sees exactly what a
// player would. Events fed between two frames belong to the next frame; "down/up this
// frame" stay true for that whole frame (every physics step of it too) and end when the next
// frame begins (Input::BeginFrame, called by InputSystem).
//
// Screen points are pixels with the origin at the bottom-left corner, +Y up (the UI's
// convention); the SDL bridge converts from the window's top-left origin.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/screen.h"
#include "platform/input/input_bindings.h"

namespace tf {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position{0};       // pixels, bottom-left origin
    Vec2 deltaPosition{0};  // pixels moved since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // ---- Named axes and buttons (the bindings). An unknown name reads 0 / false.
    // Keys smoothed toward the pressed value, plus mouse motion and the dead-zoned stick.
    static float GetAxis(std::string_view name);
    // Keys as -1, 0 or 1 without smoothing, plus mouse and stick.
    static float GetAxisRaw(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);

    // ---- Keys by name (key_names.h); mouse buttons 0 left, 1 right, 2 middle.
    static bool GetKey(std::string_view key);
    static bool GetKeyDown(std::string_view key);
    static bool GetKeyUp(std::string_view key);
    // The first key (key_names.h code: keyboard, mouse or gamepad button) that went down this
    // frame, or -1: a settings screen waiting for a new binding reads it.
    static int KeyCodeDownThisFrame();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition() { return mousePosition_; }
    // Pixels moved during the current frame.
    static Vec2 mouseDelta() { return mouseDelta_; }
    static Vec2 mouseWheel() { return wheel_; }
    static bool mousePresent() { return mousePresent_; }

    // ---- Touches of the current frame, in the order the fingers went down. A finger lifted
    // during this frame is still listed, with phase Ended.
    static int touchCount() { return static_cast<int>(touches_.size()); }
    // An index outside 0 .. touchCount() - 1 reads a touch of finger -1 at (0, 0), phase Ended.
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& touches() { return touches_; }
    // A touch that began this frame and ended in it too (a quick tap) reports Ended; this
    // tells such a finger apart.
    static bool TouchBeganThisFrame(int fingerId);

    // ---- Settings. Stick dead zone 0..0.95 (radial, the rest rescaled to 0..1); invert-Y
    // flips the invertable look axes ("Mouse Y").
    static void SetInvertY(bool on) { invertY_ = on; }
    static bool invertY() { return invertY_; }
    static void SetStickDeadZone(float radius);
    static float stickDeadZone() { return deadZone_; }
    static void SetBindings(InputBindings b);
    static const InputBindings& bindings() { return bindings_; }
    // Loads a bindings file; on errors the good entries are used and the rest reported.
    static bool LoadBindings(const std::string& path, std::vector<std::string>& errors);
    // The shipped bindings, then the player's own file `user` when it exists, which overrides
    // them entry by entry (InputBindings::OverrideFromValue). A player file with any problem is
    // not used at all: its problems are reported, then "<user>: not used; the shipped bindings
    // apply". Returns false when anything was reported.
    static bool LoadBindings(const std::string& shipped, const std::string& user,
                             std::vector<std::string>& errors);

    // Screen size in pixels (the drawable), kept by Screen; the SDL bridge needs it to place
    // touches, and the UI lays out canvases on it.
    static void SetScreenSize(Vec2 pixels) {
        Screen::SetSize(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    }
    static Vec2 screenSize() {
        return Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    }

    // ---- Feeding. Unknown key names are reported once in the log and ignored.
    static void FeedKey(std::string_view keyName, bool down);
    static void FeedKeyCode(int code, bool down);
    static void FeedMouseButton(int button, bool down);
    static void FeedMouseMove(Vec2 delta);         // moves the position too
    static void FeedMousePosition(Vec2 position);  // counts as motion from the last position
    // A locked cursor (mouse look): the motion counts, the pointer stays at the screen's centre,
    // where the crosshair is, so a click never lands on a control the cursor drifted to.
    static void FeedLockedMouseMove(Vec2 delta);
    static void FeedMouseWheel(Vec2 delta);
    enum class Phase { Down, Move, Up };
    static void FeedTouch(int fingerId, Phase phase, Vec2 screenPos);
    // value -1..1 (sticks: up and right positive; triggers 0..1).
    static void FeedGamepadAxis(GamepadAxis axis, float value);
    // Overrides a named axis (the input script): the value replaces what the devices give
    // until it is set back to 0. Names outside the bindings are kept too (read by GetAxis).
    static void SetAxis(std::string_view name, float value);

    // ---- Frames (InputSystem calls these). BeginFrame ends the previous frame's edges,
    // takes in what was fed since, and smooths the key axes over `dt` unscaled seconds.
    static void BeginFrame(float dt);
    static void EndFrame();
    // The frame the next fed event belongs to (for VirtualInput's edges).
    static long FeedStamp() { return frameOpen_ ? frame_ : frame_ + 1; }
    static long frame() { return frame_; }

    // Everything back to the start (no keys held, default bindings, settings off).
    static void ResetStatics();

    struct KeyState {
        bool held = false;
        long downFrame = -1;
        long upFrame = -1;
    };

private:
    struct AxisState {
        float keyValue = 0;  // the smoothed key part
    };
    struct Finger {
        int id = 0;
        Vec2 position{0};
        Vec2 positionAtFrame{0};
        long beganFrame = -1;
        long endedFrame = -1;
    };
    static int AxisIndex(std::string_view name);
    static float AxisValue(std::string_view name, bool raw);
    static float KeyTarget(const AxisBinding& b);
    static float StickValue(GamepadAxis axis);
    // FeedKeyCode without reporting to a replay recorder (the mouse's buttons are reported as
    // such).
    static void SetKeyState(int code, bool down);

    static inline InputBindings bindings_ = InputBindings::Defaults();
    static inline std::vector<AxisState> axisState_;
    static inline std::vector<KeyState> keys_;
    static inline std::vector<std::pair<std::string, float>> overrides_;
    static inline std::vector<Finger> fingers_;
    static inline std::vector<Touch> touches_;
    static inline float gamepad_[kGamepadAxisCount] = {};
    static inline Vec2 mousePosition_{0}, mouseDelta_{0}, pendingDelta_{0}, wheel_{0},
        pendingWheel_{0};
    static inline bool mousePresent_ = false;
    static inline bool invertY_ = false;
    static inline float deadZone_ = 0.2f;
    static inline long frame_ = 0;
    static inline bool frameOpen_ = false;
};

}  // namespace tf
