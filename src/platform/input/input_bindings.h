#pragma once
// The table that turns keys, mouse motion and gamepad sticks into the named axes and buttons
// the game reads ("Horizontal", "Vertical", "Mouse X", "Mouse Y", "Fire1", "Fire2", "Jump",
// "Use", "Crouch", "Shoulder", "NextWeapon"). It is a content file (content/input/bindings.json,
// format in docs/input.md); a player's own file in the data folder overrides it entry by entry,
// and a settings screen can write the same format.
#include <string>
#include <vector>

namespace tf {

class Value;

enum class MouseAxis { None, X, Y, Wheel };
enum class GamepadAxis { None = -1, LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight };
inline constexpr int kGamepadAxisCount = 6;

struct AxisBinding {
    std::string name;
    std::vector<int> positive;  // key codes (key_names.h) pushing toward +1
    std::vector<int> negative;  // key codes pushing toward -1
    // Key part: units per second toward the pressed value, and back to 0 when released.
    // sensitivity 0 makes the key part raw (jumps at once).
    float sensitivity = 3;
    float gravity = 3;
    bool snap = true;  // pressing the opposite way jumps through 0 at once
    MouseAxis mouse = MouseAxis::None;
    float mouseScale = 0.1f;  // axis units per pixel of motion
    GamepadAxis gamepad = GamepadAxis::None;
    float gamepadScale = 1;
    // The invert-Y setting flips this axis (the look axis, not movement).
    bool invertable = false;
};

struct InputBindings {
    std::vector<AxisBinding> axes;

    // The bindings the game ships with (the same as content/input/bindings.json).
    static InputBindings Defaults();
    const AxisBinding* Find(const std::string& name) const;

    // Reads a bindings document. Every bad entry is reported as "file:line: message" and
    // skipped; the rest is kept. Returns false when anything was wrong.
    static bool FromValue(const Value& doc, const std::string& file, InputBindings& out,
                          std::vector<std::string>& errors);
    static bool Load(const std::string& path, InputBindings& out, std::vector<std::string>& errors);

    // Applies a player's override document to `inOut`: each entry changes only the settings it
    // names of the entry of that name ("positive" and "negative" replace the key lists). Every
    // problem, including a name that is not in `inOut`, is reported as "file:line: message".
    // On any problem `inOut` is left as it was and false is returned.
    static bool OverrideFromValue(const Value& doc, const std::string& file, InputBindings& inOut,
                                  std::vector<std::string>& errors);
};

}  // namespace tf
