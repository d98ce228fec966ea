/*
 * Sends log lines to stderr, to a size-limited file and to active captures, all through LogLine. A
 * line first goes to the captures, then must pass its channel's level, then, if a warning, must
 * not have been written before. The settings and the open file are globals of this file, changed
 * through the Set functions, with no locking here.
 */
#include "platform/core/log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <unordered_set>

namespace tf {
namespace {

std::FILE* g_file = nullptr;
std::string g_path;
long g_maxBytes = 1 << 20;
long g_written = 0;
bool g_stderr = true;
LogLevel g_stderrLevel = LogLevel::Debug;
LogCapture* g_capture = nullptr;
LogLevel g_level = LogLevel::Info;
std::map<std::string, LogLevel, std::less<>> g_channelLevels;
// Warnings already written, by their text; bounded so a stream of distinct ones cannot grow it
// without end (past the bound every warning is written).
std::unordered_set<std::string> g_said;
constexpr std::size_t kMaxRemembered = 4096;
long g_repeats = 0;

// Indexed by LogLevel and searched by ParseLevels, so the order must match the enum's.
constexpr const char* kLevelNames[] = {"error", "warning", "info", "debug"};

// A channel's own level, if set, wins over the general one in either direction.
LogLevel LevelOf(LogChannel channel) {
    auto it = g_channelLevels.find(std::string_view(channel.name));
    return it == g_channelLevels.end() ? g_level : it->second;
}

// "warning navigation: ..."; a message that already names its channel is not prefixed twice.
std::string Decorate(LogLevel level, LogChannel channel, std::string_view message) {
    std::string line(kLevelNames[static_cast<int>(level)]);
    line += ' ';
    const std::string_view name(channel.name);
    const bool named = message.size() > name.size() && message.substr(0, name.size()) == name &&
                       message[name.size()] == ':';
    if (!named) {
        line += name;
        line += ": ";
    }
    line += message;
    return line;
}

// UTC with milliseconds and a trailing space, in the form "2000-01-02T03:04:05.006Z ".
std::string Timestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    const int ms =
        static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
    return buf;
}

bool OpenFile() {
    g_file = std::fopen(g_path.c_str(), "a");
    if (!g_file) return false;
    // Appending to an existing file counts its present size towards the limit.
    std::fseek(g_file, 0, SEEK_END);
    g_written = std::ftell(g_file);
    return true;
}

// The current file becomes <path>.1 and a fresh one starts.
void Rotate() {
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
    std::error_code ec;
    // With an error code the rename does not throw. If it fails, OpenFile simply goes on appending
    // to the same file.
    std::filesystem::rename(g_path, g_path + ".1", ec);
    OpenFile();
}

void WriteToFile(const std::string& text) {
    if (!g_file) return;
    const long size = static_cast<long>(text.size()) + 1;
    // The size includes the newline. With a limit of 100 and 90 written, a 9-character text still
    // fits (90 + 10), while a 10-character one rotates first. The test for g_written > 0 lets a
    // line longer than the limit into an empty file instead of rotating for nothing.
    if (g_written > 0 && g_written + size > g_maxBytes) Rotate();
    // Rotate may have failed to reopen the file, so the pointer is checked again.
    if (!g_file) return;
    std::fwrite(text.data(), 1, text.size(), g_file);
    std::fputc('\n', g_file);
    std::fflush(g_file);
    g_written += size;
}

void SummariseRepeats() {
    if (g_repeats == 0) return;
    const std::string line =
        Decorate(LogLevel::Info, LogChannel{"log"},
                 std::to_string(g_repeats) + " repeated warning(s) were not written again");
    // Written straight to the file, past LogLine, so the summary is neither filtered by level nor
    // shown to captures or stderr.
    WriteToFile(Timestamp() + line);
    g_repeats = 0;
}

}  // namespace

// An active capture wants messages of any level, so callers must not skip building them while one
// exists.
bool LogEnabled(LogLevel level, LogChannel channel) {
    return g_capture || static_cast<int>(level) <= static_cast<int>(LevelOf(channel));
}

void LogLine(LogLevel level, LogChannel channel, std::string_view message) {
    // Nested captures each get the bare message, without level or channel, before any filtering.
    for (LogCapture* c = g_capture; c; c = c->outer_) c->lines_.emplace_back(message);
    if (static_cast<int>(level) > static_cast<int>(LevelOf(channel))) return;
    const std::string line = Decorate(level, channel, message);
    if (level == LogLevel::Warning) {
        // The key includes the channel but not the timestamp, so the same warning counts as a
        // repeat at any later time, yet separately on another channel. Errors are written each
        // time.
        if (g_said.count(line)) {
            ++g_repeats;
            return;
        }
        if (g_said.size() < kMaxRemembered) g_said.insert(line);
    }
    if (g_stderr && static_cast<int>(level) <= static_cast<int>(g_stderrLevel)) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (g_file) WriteToFile(Timestamp() + line);
}

void SetLogLevel(LogLevel level) {
    g_level = level;
    // Setting the general level wipes the channel overrides, so callers wanting both must set the
    // channels afterwards.
    g_channelLevels.clear();
}

void SetLogLevel(std::string_view channel, LogLevel level) {
    g_channelLevels[std::string(channel)] = level;
}

std::string_view LogLevelName(LogLevel level) { return kLevelNames[static_cast<int>(level)]; }

namespace {
struct LevelSpec {
    bool sawAll = false;
    LogLevel all = LogLevel::Info;
    std::map<std::string, LogLevel, std::less<>> channels;
};

// Reads comma-separated parts into `out` and touches no live setting. For a repeated entry the
// last one wins. An empty spec or one trailing comma is accepted, but an empty part elsewhere, as
// in "info,,debug", is refused.
bool ParseLevels(std::string_view spec, LevelSpec& out, std::string* why) {
    auto parse = [](std::string_view s, LogLevel& out) {
        for (int i = 0; i < 4; ++i)
            if (s == kLevelNames[i]) {
                out = static_cast<LogLevel>(i);
                return true;
            }
        return false;
    };
    LogLevel& all = out.all;
    auto& channels = out.channels;
    bool& sawAll = out.sawAll;
    while (!spec.empty()) {
        const std::size_t comma = spec.find(',');
        const std::string_view part = spec.substr(0, comma);
        spec = comma == std::string_view::npos ? std::string_view() : spec.substr(comma + 1);
        const std::size_t eq = part.find('=');
        LogLevel level;
        const std::string_view levelText =
            eq == std::string_view::npos ? part : part.substr(eq + 1);
        // A '=' at position 0 means an empty channel name, so "=debug" is refused though its level
        // is valid.
        if (!parse(levelText, level) || (eq != std::string_view::npos && eq == 0)) {
            if (why)
                *why = "'" + std::string(part) +
                       "': expected a level (error, warning, info, debug) or CHANNEL=LEVEL";
            return false;
        }
        if (eq == std::string_view::npos) {
            all = level;
            sawAll = true;
        } else {
            channels[std::string(part.substr(0, eq))] = level;
        }
    }
    return true;
}
}  // namespace

bool CheckLogLevels(std::string_view spec, std::string* why) {
    LevelSpec parsed;
    return ParseLevels(spec, parsed, why);
}

bool SetLogLevels(std::string_view spec, std::string* why) {
    LevelSpec parsed;
    // Parsing comes first, so a bad spec changes nothing at all.
    if (!ParseLevels(spec, parsed, why)) return false;
    // The general level goes first because it clears the overrides: "audio=error,debug" and
    // "debug,audio=error" end the same. A spec with only channels leaves the general level alone.
    if (parsed.sawAll) SetLogLevel(parsed.all);
    for (const auto& [c, l] : parsed.channels) g_channelLevels[c] = l;
    return true;
}

bool SetLogFile(const std::string& path, long maxBytes) {
    if (g_file) {
        // The summary must be written while the old file is still open; its count belongs to that
        // file.
        SummariseRepeats();
        std::fclose(g_file);
    }
    g_file = nullptr;
    g_path = path;
    g_maxBytes = maxBytes > 0 ? maxBytes : 1 << 20;
    // An empty path turns file logging off and counts as success.
    if (path.empty()) return true;
    if (!OpenFile()) return false;
    if (g_written >= g_maxBytes) Rotate();
    return g_file != nullptr;
}

void SetLogToStderr(bool on) { g_stderr = on; }
void SetLogStderrLevel(LogLevel level) { g_stderrLevel = level; }

// Earlier warnings can be written again after this; a count not yet summarised is dropped.
void ResetLogRepeats() {
    g_said.clear();
    g_repeats = 0;
}

// Captures form a stack linked through outer_, so they must end in the reverse of the order they
// began, as scoped locals do.
LogCapture::LogCapture() : outer_(g_capture) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = outer_; }

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace tf
