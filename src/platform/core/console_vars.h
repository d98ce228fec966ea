#pragma once
// Console variables: named numbers that switch developer aids (debug overlays of navigation,
// sight cones, alert states, cover paths, the camera probe) without rebuilding. Set from the
// command line (`--cvar debug.nav=1`) and read where the aid is drawn.
#include <string>
#include <string_view>
#include <vector>

namespace tf {

class ConsoleVars {
public:
    // Declares a variable with its default and a one-line description; declaring it again
    // keeps the current value.
    static void Define(std::string_view name, float defaultValue, std::string_view help);
    // Parses "name=value"; false (with a reason) for an unknown name or a value that is not
    // a number. true/false/on/off are accepted as 1/0.
    static bool Assign(std::string_view assignment, std::string* error = nullptr);
    static bool Set(std::string_view name, float value);
    static float Get(std::string_view name, float fallback = 0);
    static bool On(std::string_view name) { return Get(name) != 0; }

    struct Entry {
        std::string name;
        float value;
        float defaultValue;
        std::string help;
    };
    static std::vector<Entry> List();  // sorted by name
    static void ResetToDefaults();
};

}  // namespace tf
