#include "platform/runner/input_script.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace tf {
namespace {

// Script numbers (times, pixels, axis values) stay within this magnitude, so sums of them in
// the input state stay finite.
constexpr double kMaxScriptNumber = 1e6;

// The whole word must be used up, so "1.5s" is refused although stod alone would read 1.5 from it.
// stod throws on text without a number and on overflow, which also ends as false. "inf" and "nan"
// do parse and are stopped by the isfinite test.
bool ToDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    std::size_t used = 0;
    try {
        out = std::stod(s, &used);
    } catch (...) {
        return false;
    }
    return used == s.size() && std::isfinite(out) && std::fabs(out) <= kMaxScriptNumber;
}

bool ToInt(const std::string& s, int& out) {
    double d;
    if (!ToDouble(s, d) || d != std::floor(d) || std::abs(d) > 1e9) return false;
    out = static_cast<int>(d);
    return true;
}

}  // namespace

std::string InputScript::Printable(const std::string& word) {
    std::string out;
    // The byte is taken as unsigned so that values from 0x80 up do not turn negative and index
    // outside the digit table. An escape byte 0x1b comes out as \x1b: the high half gives '1', the
    // low half 'b'.
    for (unsigned char c : word) {
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            static const char* const kHex = "0123456789abcdef";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

bool InputScript::Parse(const std::string& text, const std::string& file,
                        std::vector<std::string>& errors) {
    events_.clear();
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // `errors` may already hold messages from elsewhere, so success is judged by whether the list
    // grew past this size.
    std::size_t before = errors.size();
    // Messages quote the script's words; a binary file must not reach the terminal raw.
    auto fail = [&](const std::string& msg) {
        errors.push_back(file + ":" + std::to_string(lineNo) + ": " + Printable(msg));
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // A '#' starts a comment anywhere, even inside a word, so no name or argument can contain
        // one. Lines left blank by this still count in the line numbers.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream ls(raw);
        std::vector<std::string> w;
        for (std::string t; ls >> t;) w.push_back(t);
        if (w.empty()) continue;
        ScriptEvent e;
        e.line = lineNo;
        if (!ToDouble(w[0], e.time) || e.time < 0) {
            fail("a line starts with its time in seconds, not '" + w[0] + "'");
            continue;
        }
        if (w.size() < 2) {
            fail("missing an event after the time");
            continue;
        }
        const std::string& verb = w[1];
        // Reports a wrong word itself, so a caller only has to skip the line. "move" is accepted
        // for touches but not for keys, buttons or mouse buttons.
        auto phase = [&](const std::string& p, bool allowMove) -> bool {
            if (p == "down")
                e.phase = ScriptEvent::Phase::Down;
            else if (p == "up")
                e.phase = ScriptEvent::Phase::Up;
            else if (allowMove && p == "move")
                e.phase = ScriptEvent::Phase::Move;
            else {
                fail("expected " + std::string(allowMove ? "down, move or up" : "down or up") +
                     ", found '" + p + "'");
                return false;
            }
            return true;
        };
        // `n` includes the time and the verb: "1.5 key down W" is 4 words.
        auto count = [&](std::size_t n, const char* usage) {
            if (w.size() == n) return true;
            fail(std::string("expected: TIME ") + usage);
            return false;
        };
        if (verb == "key") {
            // The count is checked first, because w[2] and w[3] exist only once it has passed. The
            // other verbs keep the same order.
            if (!count(4, "key down|up NAME") || !phase(w[2], false)) continue;
            e.kind = ScriptEvent::Kind::Key;
            e.name = w[3];
        } else if (verb == "mouse") {
            // A mouse move has five words and a mouse button four, so the form is chosen before
            // the count is checked; the size test guards w[2].
            if (w.size() >= 3 && w[2] == "move") {
                if (!count(5, "mouse move DX DY")) continue;
                double dx, dy;
                if (!ToDouble(w[3], dx) || !ToDouble(w[4], dy)) {
                    fail("mouse move takes two numbers");
                    continue;
                }
                e.kind = ScriptEvent::Kind::MouseMove;
                e.phase = ScriptEvent::Phase::Move;
                e.x = static_cast<float>(dx);
                e.y = static_cast<float>(dy);
            } else {
                if (!count(4, "mouse down|up BUTTON") || !phase(w[2], false)) continue;
                if (!ToInt(w[3], e.id) || e.id < 0 || e.id > 4) {
                    fail("mouse buttons are 0 (left), 1 (right), 2 (middle), 3 and 4");
                    continue;
                }
                e.kind = ScriptEvent::Kind::MouseButton;
            }
        } else if (verb == "axis") {
            double v;
            if (!count(4, "axis NAME VALUE")) continue;
            if (!ToDouble(w[3], v)) {
                fail("axis value must be a number, not '" + w[3] + "'");
                continue;
            }
            e.kind = ScriptEvent::Kind::Axis;
            e.name = w[2];
            e.x = static_cast<float>(v);
        } else if (verb == "button") {
            if (!count(4, "button down|up NAME") || !phase(w[2], false)) continue;
            e.kind = ScriptEvent::Kind::Button;
            e.name = w[3];
        } else if (verb == "touch") {
            if (!count(6, "touch down|move|up FINGER X Y") || !phase(w[2], true)) continue;
            double x, y;
            if (!ToInt(w[3], e.id) || e.id < 0 || !ToDouble(w[4], x) || !ToDouble(w[5], y)) {
                fail("touch takes a finger number and a screen point X Y");
                continue;
            }
            e.kind = ScriptEvent::Kind::Touch;
            e.x = static_cast<float>(x);
            e.y = static_cast<float>(y);
        } else if (verb == "call") {
            // Words are split at white space, so an argument is a single word and cannot contain a
            // space. Without one, `argument` stays empty and the operation is invoked with no
            // value.
            if (w.size() != 4 && w.size() != 5) {
                fail("expected: TIME call OBJECT_PATH Component.Operation [ARGUMENT]");
                continue;
            }
            // CallBoundOperation splits the target at this dot.
            if (w[3].find('.') == std::string::npos) {
                fail("the operation is written Component.Operation, not '" + w[3] + "'");
                continue;
            }
            e.kind = ScriptEvent::Kind::Call;
            e.name = w[2];
            e.target = w[3];
            if (w.size() == 5) e.argument = w[4];
        } else {
            fail("unknown event '" + verb + "' (key, mouse, axis, button, touch or call)");
            continue;
        }
        events_.push_back(std::move(e));
    }
    // The lines may be written in any order. Times 2, 1, 1 play as 1, 1, 2, and a press and
    // release at the same time stay in file order.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    // The script is all or nothing: events from the good lines are dropped too, so a half-read
    // script can never be played.
    if (errors.size() != before) {
        events_.clear();
        return false;
    }
    return true;
}

bool InputScript::Load(const std::string& path, std::vector<std::string>& errors) {
    std::ifstream f(path);
    if (!f) {
        errors.push_back(path + ":0: cannot be read");
        return false;
    }
    std::ostringstream s;
    s << f.rdbuf();
    return Parse(s.str(), path, errors);
}

}  // namespace tf
