#pragma once
// The headless runner's input script: time-stamped lines of key, mouse, axis, on-screen
// button and touch events, and calls of bound operations. Format: docs/input-script.md.
#include <string>
#include <vector>

namespace tf {

struct ScriptEvent {
    enum class Kind { Key, MouseButton, MouseMove, Axis, Button, Touch, Call };
    enum class Phase { Down, Up, Move };
    double time = 0;  // seconds of real time since the run began
    Kind kind = Kind::Key;
    Phase phase = Phase::Down;
    std::string name;      // key, axis or button name; object path for calls
    std::string target;    // "Component.Operation" for calls
    std::string argument;  // optional call argument, as written
    int id = 0;            // mouse button or finger
    float x = 0, y = 0;    // move delta, axis value (x) or touch position
    int line = 0;
};

class InputScript {
public:
    // Parses the whole text; on problems returns false and fills `errors` with
    // "file:line: message" (every bad line is reported, none is applied). Numbers are finite
    // and at most a million in size. Names (keys, operations) are checked by the input
    // module's CheckScriptNames, which knows them.
    bool Parse(const std::string& text, const std::string& file, std::vector<std::string>& errors);
    bool Load(const std::string& path, std::vector<std::string>& errors);

    // `word` with every byte outside printable ASCII written as \xNN, for messages.
    static std::string Printable(const std::string& word);

    // Events in time order (stable for equal times).
    const std::vector<ScriptEvent>& events() const { return events_; }

private:
    std::vector<ScriptEvent> events_;
};

}  // namespace tf
