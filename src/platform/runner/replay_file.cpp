#include "platform/runner/replay_file.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/runner/input_script.h"

namespace tf {

// ---------------------------------------------------------------- escaping

namespace {
bool Plain(unsigned char c) { return c > 0x20 && c < 0x7f && c != '%'; }
const char kHex[] = "0123456789abcdef";
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string ReplayEscape(std::string_view s) {
    if (s.empty()) return "%-";
    std::string out;
    out.reserve(s.size());
    for (unsigned char c : s) {
        if (Plain(c)) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

bool ReplayUnescape(std::string_view s, std::string& out) {
    out.clear();
    if (s == "%-") return true;  // the empty word
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out.push_back(s[i]);
            continue;
        }
        if (i + 2 >= s.size()) return false;
        const int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
    }
    return true;
}

// ---------------------------------------------------------------- writing

ReplayWriter::ReplayWriter(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {}

ReplayWriter::~ReplayWriter() {
    if (file_) std::fclose(file_);
}

void ReplayWriter::Put(const char* text, std::size_t n) {
    if (file_ && std::fwrite(text, 1, n, file_) != n) failed_ = true;
}

void ReplayWriter::Word(std::string_view s) {
    char buf[256];
    std::size_t n = 0;
    buf[n++] = ' ';
    for (unsigned char c : s) {
        if (n + 3 >= sizeof buf) {
            Put(buf, n);
            n = 0;
        }
        if (Plain(c)) {
            buf[n++] = static_cast<char>(c);
        } else {
            buf[n++] = '%';
            buf[n++] = kHex[c >> 4];
            buf[n++] = kHex[c & 15];
        }
    }
    if (s.empty()) {  // an empty word still takes its place
        buf[n++] = '%';
        buf[n++] = '-';
    }
    Put(buf, n);
}

namespace {
// A float's shortest exact text: %.9g reads back to the same float.
int Float(char* out, std::size_t size, float v) {
    return std::snprintf(out, size, "%.9g", static_cast<double>(v));
}
}  // namespace

void ReplayWriter::Start(const ReplayStart& s) {
    char buf[160];
    int n = std::snprintf(buf, sizeof buf, "%s %d\n", kReplayMagic, kReplayVersion);
    Put(buf, static_cast<std::size_t>(n));
    Put("build", 5);
    Word(s.build);
    Put("\nscene", 6);
    Word(s.scene);
    n = std::snprintf(buf, sizeof buf, "\nseed %" PRIu64 "\nfixed-step ", s.seed);
    Put(buf, static_cast<std::size_t>(n));
    n = Float(buf, sizeof buf, s.fixedStep);
    Put(buf, static_cast<std::size_t>(n));
    Put("\nframe-dt ", 10);
    n = Float(buf, sizeof buf, s.frameDelta);
    Put(buf, static_cast<std::size_t>(n));
    n = std::snprintf(buf, sizeof buf, "\nscreen %d %d\nhash-every %d\nmode %s\nads %s\n",
                      s.screenWidth, s.screenHeight, s.hashEvery,
                      s.headless ? "headless" : "window", s.adsOff ? "off" : "on");
    Put(buf, static_cast<std::size_t>(n));
    for (const auto& p : s.prefs) {
        Put("pref", 4);
        Word(p.key);
        Word(p.type);
        Word(p.value);
        Put("\n", 1);
    }
    if (!s.bindings.empty()) {
        Put("bindings", 8);
        Word(s.bindings);
        Put("\n", 1);
    }
    for (const auto& c : s.cvars) {
        Put("cvar", 4);
        Word(c);
        Put("\n", 1);
    }
}

void ReplayWriter::Event(long frame, const ReplayEvent& e) {
    char buf[160];
    int n = std::snprintf(buf, sizeof buf, "%ld ", frame);
    auto add = [&](const char* fmt, auto... args) {
        n += std::snprintf(buf + n, sizeof buf - static_cast<std::size_t>(n), fmt, args...);
    };
    auto num = [&](float v) {
        buf[n++] = ' ';
        n += Float(buf + n, sizeof buf - static_cast<std::size_t>(n), v);
    };
    auto flush = [&] {
        Put(buf, static_cast<std::size_t>(n));
        n = 0;
    };
    const char* phase = e.phase == ReplayEvent::Phase::Down ? "down"
                        : e.phase == ReplayEvent::Phase::Up ? "up"
                                                            : "move";
    switch (e.kind) {
        case ReplayEvent::Kind::Key:
            add("key %s", e.down ? "down" : "up");
            flush();
            Word(e.name);
            break;
        case ReplayEvent::Kind::MouseButton:
            add("mouse %s %d", e.down ? "down" : "up", e.code);
            break;
        case ReplayEvent::Kind::MouseMove:
        case ReplayEvent::Kind::LockedMove:
        case ReplayEvent::Kind::MousePos:
        case ReplayEvent::Kind::Wheel:
            add("%s", e.kind == ReplayEvent::Kind::MouseMove    ? "move"
                      : e.kind == ReplayEvent::Kind::LockedMove ? "lmove"
                      : e.kind == ReplayEvent::Kind::MousePos   ? "pos"
                                                                : "wheel");
            num(e.x);
            num(e.y);
            break;
        case ReplayEvent::Kind::Touch:
            add("touch %s %d", phase, e.code);
            num(e.x);
            num(e.y);
            break;
        case ReplayEvent::Kind::PadAxis:
            add("pad %d", e.code);
            num(e.x);
            break;
        case ReplayEvent::Kind::Axis:
        case ReplayEvent::Kind::VirtualAxis:
            add("%s", e.kind == ReplayEvent::Kind::Axis ? "axis" : "vaxis");
            flush();
            Word(e.name);
            num(e.x);
            break;
        case ReplayEvent::Kind::VirtualButton:
            add("vbutton %s", e.down ? "down" : "up");
            flush();
            Word(e.name);
            break;
        case ReplayEvent::Kind::Call:
            add("call");
            flush();
            Word(e.name);
            Word(e.target);
            if (!e.argument.empty()) Word(e.argument);
            break;
        case ReplayEvent::Kind::FrameDelta:
            add("dt");
            num(e.x);
            break;
        case ReplayEvent::Kind::Screen:
            add("screen %d %d", e.code, e.height);
            break;
        case ReplayEvent::Kind::AppPause:
            add("pause %d", e.down ? 1 : 0);
            break;
        case ReplayEvent::Kind::Pref:
            if (e.name.empty()) {
                add("prefs-cleared");
                break;
            }
            add("pref");
            flush();
            Word(e.name);
            Word(e.target);
            Word(e.argument);
            break;
    }
    buf[n++] = '\n';
    flush();
}

void ReplayWriter::CheckLine(long step, std::uint64_t combined, std::size_t count) {
    char buf[80];
    int n = std::snprintf(buf, sizeof buf, "H %ld %016" PRIx64 " %zu\n", step, combined, count);
    Put(buf, static_cast<std::size_t>(n));
}

void ReplayWriter::Named(std::uint32_t id, std::uint32_t parent, std::uint32_t occurrence,
                         std::string_view name) {
    char buf[48];
    int n = std::snprintf(buf, sizeof buf, "N %" PRIu32 " %" PRIu32, id, parent);
    Put(buf, static_cast<std::size_t>(n));
    Word(name);
    if (occurrence > 0) {
        n = std::snprintf(buf, sizeof buf, " %" PRIu32, occurrence);
        Put(buf, static_cast<std::size_t>(n));
    }
    Put("\n", 1);
}

void ReplayWriter::Changed(std::uint32_t id, std::uint32_t hash) {
    char buf[40];
    int n = std::snprintf(buf, sizeof buf, "O %" PRIu32 " %08" PRIx32 "\n", id, hash);
    Put(buf, static_cast<std::size_t>(n));
}

void ReplayWriter::Removed(std::uint32_t id) {
    char buf[24];
    int n = std::snprintf(buf, sizeof buf, "R %" PRIu32 "\n", id);
    Put(buf, static_cast<std::size_t>(n));
}

void ReplayWriter::End(long frames, long steps) {
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, "end %ld %ld\n", frames, steps);
    Put(buf, static_cast<std::size_t>(n));
    Flush();
}

void ReplayWriter::Flush() {
    if (file_ && std::fflush(file_) != 0) failed_ = true;
}

// ---------------------------------------------------------------- reading

namespace {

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

bool ToLong(std::string_view s, long& out) {
    std::string t(s);
    char* end = nullptr;
    errno = 0;
    out = std::strtol(t.c_str(), &end, 10);
    return !t.empty() && *end == 0 && errno == 0;
}

bool ToU64(std::string_view s, std::uint64_t& out, int base) {
    std::string t(s);
    if (t.empty() || t[0] == '-' || t[0] == '+') return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtoull(t.c_str(), &end, base);
    return *end == 0 && errno == 0;
}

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
    ReplayEvent& e = r.e;
    const std::string_view kind = w[1];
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
        if (!text(2, r.name) || !text(3, r.target)) return false;
        if (r.target.find('.') == std::string::npos) {
            why = "'" + r.target + "' is not Component.Operation";
            return false;
        }
        return w.size() == 4 || text(4, r.argument);
    }
    if (kind == "dt") {
        e.kind = K::FrameDelta;
        if (!need(3) || !number(2, e.x)) return false;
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
        if (nl == std::string::npos) nl = text.size();
        std::string_view line(text.data() + pos, nl - pos);
        pos = nl + 1;
        ++rd.line;
        if (errors.size() - before >= 20) {
            errors.push_back(file + ": too many problems; the rest is not read");
            return false;
        }
        const auto w = Words(line);
        if (w.empty()) continue;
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
        if (sawEnd) {
            rd.Fail("text after the closing 'end' line");
            break;
        }
        const std::string_view key = w[0];
        long frame = 0;
        if (ToLong(key, frame)) {
            inEvents = true;
            if (w.size() < 2) {
                rd.Fail("an event line needs an event after its frame number");
                continue;
            }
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
            if (w.size() != 4 || !ToLong(w[1], c.step) || !ToU64(w[2], c.combined, 16) ||
                !ToU64(w[3], count, 10) || count > 10'000'000) {
                rd.Fail("a check reads 'H STEP HASH ENTRIES'");
                continue;
            }
            c.count = static_cast<std::size_t>(count);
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
            RecordedCheck& c = checks.back();
            std::uint64_t id = 0;
            const bool sizeOk = key == "N"   ? w.size() == 4 || w.size() == 5
                                : key == "O" ? w.size() == 3
                                             : w.size() == 2;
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
            if (!events.empty() && events.back().frame > frames + 1)
                rd.Fail("events recorded for frame " + std::to_string(events.back().frame) +
                        " after the last frame " + std::to_string(frames));
            if (!checks.empty() && checks.back().step > steps)
                rd.Fail("a check at step " + std::to_string(checks.back().step) +
                        " after the last step " + std::to_string(steps));
            sawEnd = true;
            continue;
        }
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
            one(start.build);
        } else if (key == "scene") {
            one(start.scene);
        } else if (key == "seed") {
            if (w.size() != 2 || !ToU64(w[1], start.seed, 10)) rd.Fail("seed takes a whole number");
        } else if (key == "fixed-step" || key == "frame-dt") {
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
    if (!sawMagic) {
        errors.push_back(file + ":1: empty: not a replay file");
        return false;
    }
    if (!sawEnd)
        errors.push_back(file + ":" + std::to_string(rd.line) +
                         ": the recording stops before its closing 'end' line (cut short?)");
    return errors.size() == before;
}

}  // namespace tf
