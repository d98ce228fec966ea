/*
 * Reads the text of a recorded run into its start conditions, input events and state checks. Parse
 * wants the format line first and then chooses by the first word of each line: a number is an
 * event, H opens a check which later O, N and R lines add to, and "end" closes the recording.
 * Other words are start conditions, accepted only until the first event or check. A bad line is
 * usually reported and skipped so that later ones can be reported as well, and the load succeeds
 * only if no message was added.
 */
#include "platform/runner/replay_file.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/runner/input_script.h"
#include "platform/runner/replay_escape.h"

namespace tf {

namespace {

// Returns views into `line`, valid only while the text behind it lives. Counting '\r' as a blank
// makes files with Windows line ends read the same. Runs of blanks produce no empty words, which
// is why an empty string needs a written form of its own.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> w;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        if (j > i) w.push_back(line.substr(i, j - i));
        i = j;
    }
    return w;
}

// The view is copied because strtol needs a terminated string. errno is cleared first, since
// strtol sets it on overflow but does not reset it on success. "12x" fails because the parse stops
// before the end.
bool ToLong(std::string_view s, long& out) {
    std::string t(s);
    char* end = nullptr;
    errno = 0;
    out = std::strtol(t.c_str(), &end, 10);
    return !t.empty() && *end == 0 && errno == 0;
}

// strtoull would accept "-1" and wrap it to the largest value, so a sign is refused before the
// call.
bool ToU64(std::string_view s, std::uint64_t& out, int base) {
    std::string t(s);
    if (t.empty() || t[0] == '-' || t[0] == '+') return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoull(t.c_str(), &end, base);
    return *end == 0 && errno == 0;
}

// errno is not needed here: an overflow comes back as infinity, which isfinite refuses together
// with "nan".
bool ToFloat(std::string_view s, float& out) {
    std::string t(s);
    char* end = nullptr;
    out = std::strtof(t.c_str(), &end);
    return !t.empty() && *end == 0 && std::isfinite(out) && std::fabs(out) <= 1e6f;
}

struct Reader {
    const std::string& file;
    std::vector<std::string>& errors;
    int line = 0;
    // Always returns false, so a caller can report and return in one statement. Parse keeps `line`
    // current, and the message is made printable because it may quote raw bytes of the file.
    bool Fail(const std::string& what) {
        errors.push_back(file + ":" + std::to_string(line) + ": " + InputScript::Printable(what));
        return false;
    }
};

bool PhaseOf(std::string_view w, ReplayEvent::Phase& p) {
    if (w == "down")
        p = ReplayEvent::Phase::Down;
    else if (w == "up")
        p = ReplayEvent::Phase::Up;
    else if (w == "move")
        p = ReplayEvent::Phase::Move;
    else
        return false;
    return true;
}

// One event line after its frame number; false with the reason in `why`.
bool ParseEvent(const std::vector<std::string_view>& w, RecordedEvent& r, std::string& why) {
    using K = ReplayEvent::Kind;
    // w[0] is the frame number and w[1] the event word; the caller has made sure both exist.
    // Decoded names go into the strings of `r` itself, because the words in `w` are still escaped
    // and do not outlive the text. The views inside `e` are not set here.
    ReplayEvent& e = r.e;
    const std::string_view kind = w[1];
    // `n` counts the frame number and the event word too, so need(4) means two values, and the
    // message subtracts those two words.
    auto need = [&](std::size_t n) {
        if (w.size() == n) return true;
        why = "'" + std::string(kind) + "' takes " + std::to_string(n - 2) + " value(s), found " +
              std::to_string(w.size() - 2);
        return false;
    };
    auto number = [&](std::size_t i, float& out) {
        if (ToFloat(w[i], out)) return true;
        why = "'" + std::string(w[i]) + "' is not a finite number within a million";
        return false;
    };
    // The range is checked while the value is still a long, so narrowing it to int cannot change
    // it. Both ends are included.
    auto integer = [&](std::size_t i, int& out, long lo, long hi) {
        long v = 0;
        if (ToLong(w[i], v) && v >= lo && v <= hi) {
            out = static_cast<int>(v);
            return true;
        }
        why = "'" + std::string(w[i]) + "' is not a whole number " + std::to_string(lo) + ".." +
              std::to_string(hi);
        return false;
    };
    auto text = [&](std::size_t i, std::string& out) {
        if (ReplayUnescape(w[i], out)) return true;
        why = "bad %-escape in '" + std::string(w[i]) + "'";
        return false;
    };
    auto updown = [&](std::size_t i) {
        if (w[i] == "down" || w[i] == "up") {
            e.down = w[i] == "down";
            return true;
        }
        why = "expected down or up, found '" + std::string(w[i]) + "'";
        return false;
    };
    if (kind == "key") {
        e.kind = K::Key;
        // The order matters: need() guards the indexes used after it, and the chain stops at the
        // first failure, so `why` describes that one.
        return need(4) && updown(2) && text(3, r.name);
    }
    if (kind == "mouse") {
        e.kind = K::MouseButton;
        return need(4) && updown(2) && integer(3, e.code, 0, 4);
    }
    if (kind == "move" || kind == "lmove" || kind == "pos" || kind == "wheel") {
        e.kind = kind == "move"    ? K::MouseMove
                 : kind == "lmove" ? K::LockedMove
                 : kind == "pos"   ? K::MousePos
                                   : K::Wheel;
        return need(4) && number(2, e.x) && number(3, e.y);
    }
    if (kind == "touch") {
        e.kind = K::Touch;
        // PhaseOf gives no reason of its own, so the touch case is checked in steps and fills
        // `why` itself.
        if (!need(6)) return false;
        if (!PhaseOf(w[2], e.phase)) {
            why = "expected down, move or up, found '" + std::string(w[2]) + "'";
            return false;
        }
        return integer(3, e.code, 0, 1000) && number(4, e.x) && number(5, e.y);
    }
    if (kind == "pad") {
        e.kind = K::PadAxis;
        return need(4) && integer(2, e.code, 0, 5) && number(3, e.x);
    }
    if (kind == "axis" || kind == "vaxis") {
        e.kind = kind == "axis" ? K::Axis : K::VirtualAxis;
        return need(4) && text(2, r.name) && number(3, e.x);
    }
    if (kind == "vbutton") {
        e.kind = K::VirtualButton;
        return need(4) && updown(2) && text(3, r.name);
    }
    if (kind == "call") {
        e.kind = K::Call;
        if (w.size() != 4 && w.size() != 5) {
            why = "'call' takes an object path, Component.Operation and an optional argument";
            return false;
        }
        // The names are decoded before the search for the dot, so a dot written as an escape
        // counts as well.
        if (!text(2, r.name) || !text(3, r.target)) return false;
        if (r.target.find('.') == std::string::npos) {
            why = "'" + r.target + "' is not Component.Operation";
            return false;
        }
        // A missing argument and one written "%-" both leave `argument` empty.
        return w.size() == 4 || text(4, r.argument);
    }
    if (kind == "dt") {
        e.kind = K::FrameDelta;
        if (!need(3) || !number(2, e.x)) return false;
        // Zero is allowed: a frame in which no time passes. NaN cannot get this far, because
        // number() has refused it.
        if (e.x < 0 || e.x > 10) {
            why = "a frame delta of " + std::string(w[2]) + " seconds is outside 0..10";
            return false;
        }
        return true;
    }
    if (kind == "screen") {
        e.kind = K::Screen;
        return need(4) && integer(2, e.code, 1, 16384) && integer(3, e.height, 1, 16384);
    }
    if (kind == "pause") {
        e.kind = K::AppPause;
        int v = 0;
        if (!need(3) || !integer(2, v, 0, 1)) return false;
        e.down = v == 1;
        return true;
    }
    if (kind == "pref") {
        e.kind = K::Pref;
        if (!need(5) || !text(2, r.name) || !text(3, r.target) || !text(4, r.argument))
            return false;
        // The empty key is refused here because a Pref event without a name is what
        // "prefs-cleared" produces, and the two must stay distinct.
        if (r.name.empty() || (r.target != "int" && r.target != "float" && r.target != "string")) {
            why = "pref takes KEY int|float|string VALUE";
            return false;
        }
        return true;
    }
    if (kind == "prefs-cleared") {
        e.kind = K::Pref;
        return need(2);
    }
    why = "unknown event '" + std::string(kind) + "'";
    return false;
}

}  // namespace

// The file is opened in binary so that the platform does not translate any bytes; Words deals with
// the '\r' of Windows line ends.
bool ReplayFile::Load(const std::string& path, std::vector<std::string>& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(path + ": cannot be read");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, errors);
}

// Replaces whatever the object held before. When it returns false, the parts read up to then stay
// in the members, so they are to be used only after a true result.
bool ReplayFile::Parse(const std::string& text, const std::string& file,
                       std::vector<std::string>& errors) {
    *this = ReplayFile();
    Reader rd{file, errors};
    const std::size_t before = errors.size();
    bool sawMagic = false, sawEnd = false, inEvents = false;
    std::uint64_t namedObjects = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        // A last line without a newline ends at the end of the text; `pos` then lies past the end
        // and the loop stops.
        if (nl == std::string::npos) nl = text.size();
        std::string_view line(text.data() + pos, nl - pos);
        pos = nl + 1;
        ++rd.line;
        // Stops a file of the wrong kind from producing a message for every line. Only problems
        // added by this call count towards the limit.
        if (errors.size() - before >= 20) {
            errors.push_back(file + ": too many problems; the rest is not read");
            return false;
        }
        const auto w = Words(line);
        if (w.empty()) continue;
        // The first line that is not blank must name the format and its version. Either mismatch
        // ends the read at once, because the lines below could not be understood reliably.
        if (!sawMagic) {
            long version = 0;
            if (w.size() != 2 || w[0] != kReplayMagic || !ToLong(w[1], version)) {
                rd.Fail("not a replay file (it starts with \"" + std::string(kReplayMagic) +
                        " VERSION\")");
                return false;
            }
            if (version != kReplayVersion) {
                rd.Fail("replay format version " + std::to_string(version) +
                        "; this build reads version " + std::to_string(kReplayVersion));
                return false;
            }
            sawMagic = true;
            continue;
        }
        // Blank lines after "end" have already been skipped, so only real text gets here. One
        // message is enough to fail the load, so the rest is not read.
        if (sawEnd) {
            rd.Fail("text after the closing 'end' line");
            break;
        }
        const std::string_view key = w[0];
        long frame = 0;
        // No keyword of the format is a number, so a first word that parses as one marks an event.
        // Even a faulty event line closes the start conditions.
        if (ToLong(key, frame)) {
            inEvents = true;
            if (w.size() < 2) {
                rd.Fail("an event line needs an event after its frame number");
                continue;
            }
            // Several events may share a frame: 3, 3, 5 is accepted, and a following 4 is refused.
            // The comparison is with the last event that was kept.
            if (frame < 1 || (!events.empty() && frame < events.back().frame)) {
                rd.Fail("frame " + std::string(key) + " is out of order (frames count up from 1)");
                continue;
            }
            RecordedEvent r;
            r.frame = frame;
            r.line = rd.line;
            std::string why;
            if (!ParseEvent(w, r, why)) {
                rd.Fail(why);
                continue;
            }
            events.push_back(std::move(r));
            continue;
        }
        if (key == "H") {
            inEvents = true;
            RecordedCheck c;
            c.line = rd.line;
            std::uint64_t count = 0;
            // The step and the entry count are decimal, the combined hash is hexadecimal.
            if (w.size() != 4 || !ToLong(w[1], c.step) || !ToU64(w[2], c.combined, 16) ||
                !ToU64(w[3], count, 10) || count > 10'000'000) {
                rd.Fail("a check reads 'H STEP HASH ENTRIES'");
                continue;
            }
            c.count = static_cast<std::size_t>(count);
            // Unlike event frames, check steps must strictly rise, so a step has at most one
            // check.
            if (c.step < 1 || (!checks.empty() && c.step <= checks.back().step)) {
                rd.Fail("check step " + std::to_string(c.step) + " is out of order");
                continue;
            }
            checks.push_back(std::move(c));
            continue;
        }
        if (key == "O" || key == "N" || key == "R") {
            if (checks.empty()) {
                rd.Fail("an object line before any 'H' check line");
                continue;
            }
            // Object lines belong to the latest accepted check. After a refused H line they land
            // on the one before it, but the load has failed by then anyway.
            RecordedCheck& c = checks.back();
            std::uint64_t id = 0;
            const bool sizeOk = key == "N"   ? w.size() == 4 || w.size() == 5
                                : key == "O" ? w.size() == 3
                                             : w.size() == 2;
            // The id is limited to 32 bits, so the cast below loses nothing.
            if (!sizeOk || !ToU64(w[1], id, 10) || id > 0xffffffffull) {
                rd.Fail(key == "N"   ? "an object line reads 'N ID PARENT NAME [OCCURRENCE]'"
                        : key == "O" ? "a change line reads 'O ID HASH'"
                                     : "a removal line reads 'R ID'");
                continue;
            }
            const auto id32 = static_cast<std::uint32_t>(id);
            // Objects are numbered 1, 2... as first seen; a change or removal names a number
            // already given (0 is the game-wide entry).
            if (key == "N" ? id != namedObjects + 1 : id > namedObjects) {
                rd.Fail(key == "N" ? "object " + std::to_string(id) + " should be number " +
                                         std::to_string(namedObjects + 1)
                                   : "object " + std::to_string(id) + " was never named");
                continue;
            }
            // Counted before the rest of the line is checked. If object 3 has a bad parent, the
            // next line is still expected to be 4 and draws no false message about its number.
            if (key == "N") ++namedObjects;
            if (key == "O") {
                std::uint64_t h = 0;
                if (!ToU64(w[2], h, 16) || h > 0xffffffffull) {
                    rd.Fail("'" + std::string(w[2]) + "' is not a 32-bit hash");
                    continue;
                }
                c.changed.emplace_back(id32, static_cast<std::uint32_t>(h));
            } else if (key == "R") {
                c.removed.push_back(id32);
            } else {
                RecordedCheck::Named n;
                n.id = id32;
                std::uint64_t parent = 0, occurrence = 0;
                // The parent number must be lower than the object's own, so object 5 may have a
                // parent from 0 to 4. This means a parent is named before its children and the
                // links can never form a loop. A written occurrence starts at 1; 0 is what remains
                // when the word is left out.
                if (!ToU64(w[2], parent, 10) || parent >= id || !ReplayUnescape(w[3], n.name) ||
                    (w.size() == 5 && (!ToU64(w[4], occurrence, 10) || occurrence == 0 ||
                                       occurrence > 0xffffffffull))) {
                    rd.Fail(
                        "an object line reads 'N ID PARENT NAME [OCCURRENCE]', the parent "
                        "named before");
                    continue;
                }
                n.parent = static_cast<std::uint32_t>(parent);
                n.occurrence = static_cast<std::uint32_t>(occurrence);
                c.named.push_back(std::move(n));
            }
            continue;
        }
        if (key == "end") {
            if (w.size() != 3 || !ToLong(w[1], frames) || !ToLong(w[2], steps) || frames < 0 ||
                steps < 0) {
                rd.Fail("the closing line reads 'end FRAMES STEPS'");
                continue;
            }
            // One frame beyond the last is allowed: with "end 100 ...", an event at frame 101
            // passes and one at 102 is reported. Checks get no such room and must lie within the
            // step count.
            if (!events.empty() && events.back().frame > frames + 1)
                rd.Fail("events recorded for frame " + std::to_string(events.back().frame) +
                        " after the last frame " + std::to_string(frames));
            if (!checks.empty() && checks.back().step > steps)
                rd.Fail("a check at step " + std::to_string(checks.back().step) +
                        " after the last step " + std::to_string(steps));
            // Set even when one of the two range checks has complained, so that the file is not
            // also reported as cut short.
            sawEnd = true;
            continue;
        }
        // A start condition placed after the first event or check ends up here too, because the
        // conditions must be complete before the recorded run begins.
        if (inEvents) {
            rd.Fail("unknown line '" + std::string(key) + "' among the events");
            continue;
        }
        // The start conditions.
        auto one = [&](std::string& out) {
            if (w.size() != 2 || !ReplayUnescape(w[1], out))
                return rd.Fail("'" + std::string(key) + "' takes one value");
            return true;
        };
        if (key == "build") {
            // The result can be ignored: a failure is already in `errors`, and that alone makes
            // the load return false.
            one(start.build);
        } else if (key == "scene") {
            one(start.scene);
        } else if (key == "seed") {
            if (w.size() != 2 || !ToU64(w[1], start.seed, 10)) rd.Fail("seed takes a whole number");
        } else if (key == "fixed-step" || key == "frame-dt") {
            // Like several branches below, this one stores its value even after a complaint, since
            // the load fails then. The lower limit keeps a step of zero out.
            float v = 0;
            if (w.size() != 2 || !ToFloat(w[1], v) || v < 0.0001f || v > 1)
                rd.Fail(std::string(key) + " takes seconds, 0.0001..1");
            (key == "fixed-step" ? start.fixedStep : start.frameDelta) = v;
        } else if (key == "screen") {
            long wd = 0, ht = 0;
            if (w.size() != 3 || !ToLong(w[1], wd) || !ToLong(w[2], ht) || wd < 1 || ht < 1 ||
                wd > 16384 || ht > 16384)
                rd.Fail("screen takes WIDTH HEIGHT in pixels, 1..16384");
            start.screenWidth = static_cast<int>(wd);
            start.screenHeight = static_cast<int>(ht);
        } else if (key == "hash-every") {
            long n = 0;
            if (w.size() != 2 || !ToLong(w[1], n) || n < 1 || n > 1000000)
                rd.Fail("hash-every takes a number of steps, 1 or more");
            start.hashEvery = static_cast<int>(n);
        } else if (key == "mode") {
            if (w.size() != 2 || (w[1] != "headless" && w[1] != "window"))
                rd.Fail("mode is headless or window");
            // The size is tested again because w[1] does not exist when the line is a bare "mode".
            start.headless = w.size() == 2 && w[1] == "headless";
        } else if (key == "ads") {
            if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) rd.Fail("ads is on or off");
            start.adsOff = w.size() == 2 && w[1] == "off";
        } else if (key == "pref") {
            ReplayStart::Pref p;
            if (w.size() != 4 || !ReplayUnescape(w[1], p.key) || !ReplayUnescape(w[2], p.type) ||
                !ReplayUnescape(w[3], p.value) ||
                (p.type != "int" && p.type != "float" && p.type != "string")) {
                rd.Fail("pref takes KEY int|float|string VALUE");
                continue;
            }
            // "pref" and "cvar" lines may repeat and are kept in file order. For the other
            // conditions a later line replaces an earlier one.
            start.prefs.push_back(std::move(p));
        } else if (key == "bindings") {
            one(start.bindings);
        } else if (key == "cvar") {
            std::string c;
            if (one(c)) start.cvars.push_back(std::move(c));
        } else {
            rd.Fail("unknown line '" + std::string(key) + "'");
        }
    }
    // Reached without the format line only when the text is empty or holds nothing but blanks.
    if (!sawMagic) {
        errors.push_back(file + ":1: empty: not a replay file");
        return false;
    }
    // The closing line is the proof that the recording was finished, so a file without one fails
    // even if every line in it was good.
    if (!sawEnd)
        errors.push_back(file + ":" + std::to_string(rd.line) +
                         ": the recording stops before its closing 'end' line (cut short?)");
    return errors.size() == before;
}

}  // namespace tf
