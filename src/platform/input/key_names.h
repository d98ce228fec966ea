#pragma once
// The names of keys, mouse buttons and gamepad buttons, as bindings files, input scripts and
// Input::GetKey use them ("W", "Space", "LeftShift", "Alpha1", "Mouse0", "GamepadA"...).
// Every name maps to a small dense code so that per-key state is a plain array.
#include <string_view>

namespace tf {

// -1 for a name that is not a key (names are case-sensitive, as written in the table).
int KeyCodeFromName(std::string_view name);
// "" for a code out of range.
std::string_view KeyName(int code);
// Number of codes; valid codes are 0 .. KeyCodeCount() - 1.
int KeyCodeCount();
// Code of mouse button 0 (left), 1 (right), 2 (middle), 3, 4; -1 outside 0..4.
int MouseButtonCode(int button);

}  // namespace tf
