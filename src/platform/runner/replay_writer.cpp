/*
 * Formats replay records as text and pushes them to a stdio file. The record methods build numbers
 * and keywords in small stack buffers and pass strings through Word, which escapes them; both
 * routes end in Put, so bytes reach the file in call order. Start has to come first and End last,
 * and a check's Named, Changed and Removed lines have to follow its CheckLine, because nothing
 * here reorders them. A failed open or write does not stop the caller; it shows in ok().
 */
#include "platform/runner/replay_writer.h"

#include <cinttypes>
#include <cstdio>

#include "platform/runner/replay_escape.h"

namespace tf {

// Replaces an existing file. Binary mode keeps "\n" a single byte on Windows too. If the open
// fails, file_ is null and the later calls write nothing.
ReplayWriter::ReplayWriter(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {}

ReplayWriter::~ReplayWriter() {
    if (file_) std::fclose(file_);
}

// A short write sets failed_, which is not reset, so ok() stays false from then on.
void ReplayWriter::Put(const char* text, std::size_t n) {
    if (file_ && std::fwrite(text, 1, n, file_) != n) failed_ = true;
}

void ReplayWriter::Word(std::string_view s) {
    char buf[256];
    std::size_t n = 0;
    buf[n++] = ' ';
    for (unsigned char c : s) {
        // One byte may need three places, so the buffer is emptied once n reaches 253. At 252 an
        // escape still fits and leaves n at 255.
        if (n + 3 >= sizeof buf) {
            Put(buf, n);
            n = 0;
        }
        if (PlainReplayByte(c)) {
            buf[n++] = static_cast<char>(c);
        } else {
            // The unsigned byte splits into two indexes from 0 to 15: 0xC3 uses digits 12 and 3.
            buf[n++] = '%';
            buf[n++] = kReplayHexDigits[c >> 4];
            buf[n++] = kReplayHexDigits[c & 15];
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
    // Word adds its own leading space, so the keyword has none. The line break is written with the
    // next record's keyword. The explicit lengths leave out the terminating zero and must change
    // along with the text.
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
    // An empty bindings text leaves out the whole line, unlike an empty scene, which is written as
    // an empty word.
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

// Collects the line in buf, but Word writes straight to the file. Each case therefore flushes buf
// before its first Word, or the string would land ahead of the frame number and keyword. An axis
// event at frame 12 with value 0.5 goes out as "12 axis", then the name, then " 0.5" and the line
// break.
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
    // Resetting n lets the numbers that follow a Word start again at the front of buf.
    auto flush = [&] {
        Put(buf, static_cast<std::size_t>(n));
        n = 0;
    };
    // Used by touch events only; the other pressed or released states come from e.down.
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
            // Being last, an empty argument can be left off without shifting the other words.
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
            // An empty name stands for clearing all prefs and gets a keyword of its own.
            if (e.name.empty()) {
                add("prefs-cleared");
                break;
            }
            add("pref");
            flush();
            // All three words are written, empty ones as "%-", so each keeps its position.
            Word(e.name);
            Word(e.target);
            Word(e.argument);
            break;
    }
    // Shared by all the cases: ends the line and sends whatever is still in buf, which may be just
    // this break.
    buf[n++] = '\n';
    flush();
}

// The hash is padded to 16 hex digits: step 50, hash 255 and 12 entries give "H 50
// 00000000000000ff 12".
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
    // Only a repeated name among siblings needs the extra number; the first, occurrence 0, goes
    // without it.
    if (occurrence > 0) {
        n = std::snprintf(buf, sizeof buf, " %" PRIu32, occurrence);
        Put(buf, static_cast<std::size_t>(n));
    }
    Put("\n", 1);
}

// The hash is padded to 8 hex digits: object 3 with hash 0x1f gives "O 3 0000001f".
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

// Flushes as well, so the closing line has left stdio's buffer before the destructor closes the
// file.
void ReplayWriter::End(long frames, long steps) {
    char buf[64];
    int n = std::snprintf(buf, sizeof buf, "end %ld %ld\n", frames, steps);
    Put(buf, static_cast<std::size_t>(n));
    Flush();
}

void ReplayWriter::Flush() {
    if (file_ && std::fflush(file_) != 0) failed_ = true;
}

}  // namespace tf
