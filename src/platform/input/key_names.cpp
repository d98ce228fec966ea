/*
 * Holds the one list of key names and the lookups between names and codes. A code is the position
 * of its name in the list, so the order built here defines the numbering. The table is made on
 * first use and is read-only afterwards.
 */
#include "platform/input/key_names.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace tf {
namespace {

// The order gives letters 0 to 25, Alpha0 to Alpha9 26 to 35, the keypad digits 36 to 45, F1 to
// F12 46 to 57, and the other keys from Space at 58. Mouse0 is 95, GamepadA is 100, and there are
// 115 codes in all.
std::vector<std::string> BuildNames() {
    std::vector<std::string> n;
    for (char c = 'A'; c <= 'Z'; ++c) n.emplace_back(1, c);
    for (int i = 0; i <= 9; ++i) n.push_back("Alpha" + std::to_string(i));
    for (int i = 0; i <= 9; ++i) n.push_back("Keypad" + std::to_string(i));
    for (int i = 1; i <= 12; ++i) n.push_back("F" + std::to_string(i));
    for (const char* s :
         {"Space",        "Return",      "Escape",       "Tab",        "Backspace",   "Delete",
          "Insert",       "Home",        "End",          "PageUp",     "PageDown",    "LeftShift",
          "RightShift",   "LeftControl", "RightControl", "LeftAlt",    "RightAlt",    "UpArrow",
          "DownArrow",    "LeftArrow",   "RightArrow",   "Minus",      "Equals",      "LeftBracket",
          "RightBracket", "Semicolon",   "Quote",        "Comma",      "Period",      "Slash",
          "Backslash",    "BackQuote",   "KeypadEnter",  "KeypadPlus", "KeypadMinus", "CapsLock",
          "Pause"})
        n.emplace_back(s);
    for (int i = 0; i <= 4; ++i) n.push_back("Mouse" + std::to_string(i));
    for (const char* s : {"GamepadA", "GamepadB", "GamepadX", "GamepadY", "GamepadBack",
                          "GamepadGuide", "GamepadStart", "GamepadLeftStick", "GamepadRightStick",
                          "GamepadLeftShoulder", "GamepadRightShoulder", "GamepadDPadUp",
                          "GamepadDPadDown", "GamepadDPadLeft", "GamepadDPadRight"})
        n.emplace_back(s);
    return n;
}

struct Table {
    std::vector<std::string> names = BuildNames();
    // The keys are views into the strings of names, so names must not change once this is filled.
    std::unordered_map<std::string_view, int> codes;
    int mouse0 = 0;
    Table() {
        for (std::size_t i = 0; i < names.size(); ++i) codes[names[i]] = static_cast<int>(i);
        mouse0 = codes["Mouse0"];
    }
};

const Table& T() {
    static const Table table;
    return table;
}

}  // namespace

int KeyCodeFromName(std::string_view name) {
    auto it = T().codes.find(name);
    return it == T().codes.end() ? -1 : it->second;
}

std::string_view KeyName(int code) {
    if (code < 0 || code >= KeyCodeCount()) return "";
    return T().names[static_cast<std::size_t>(code)];
}

int KeyCodeCount() { return static_cast<int>(T().names.size()); }

// Relies on Mouse0 to Mouse4 being adjacent in the list: button 2 gives 95 + 2 = 97.
int MouseButtonCode(int button) { return button < 0 || button > 4 ? -1 : T().mouse0 + button; }

}  // namespace tf
