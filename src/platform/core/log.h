#pragma once
// The development log. Each line has a level (error, warning, info, debug) and a channel (the
// module that speaks: "navigation", "prefs", "player"...); lines below the level set for their
// channel are dropped before anything is formatted. Lines go to stderr and, once the app opened
// one, to a log file with a timestamp; the file is kept under a size limit with one rotated copy
// beside it. A warning said again word for word is written once (repeats are counted and
// summed up when the file closes), so a fault that recurs every frame cannot flood the log.
// Tests capture every line with LogCapture instead of scraping stderr.
//
//   LogWarning(kNavLog, "too many obstacles (", n, ")");
//   Log("EMPTY GUN");   // the game's plain development lines: info on the "game" channel
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

enum class LogLevel { Error = 0, Warning = 1, Info = 2, Debug = 3 };

// A module's channel; define one per module as a constant (`constexpr LogChannel kNavLog{...}`).
struct LogChannel {
    const char* name;
};
inline constexpr LogChannel kGameLog{"game"};

// Whether a line of `level` on `channel` would be written anywhere (a capture takes all).
bool LogEnabled(LogLevel level, LogChannel channel);
void LogLine(LogLevel level, LogChannel channel, std::string_view message);
inline void LogLine(std::string_view line) { LogLine(LogLevel::Info, kGameLog, line); }

template <class... A>
void LogAt(LogLevel level, LogChannel channel, const A&... parts) {
    if (!LogEnabled(level, channel)) return;
    std::ostringstream s;
    (s << ... << parts);
    LogLine(level, channel, s.str());
}
template <class... A>
void LogError(LogChannel c, const A&... parts) {
    LogAt(LogLevel::Error, c, parts...);
}
template <class... A>
void LogWarning(LogChannel c, const A&... parts) {
    LogAt(LogLevel::Warning, c, parts...);
}
template <class... A>
void LogInfo(LogChannel c, const A&... parts) {
    LogAt(LogLevel::Info, c, parts...);
}
template <class... A>
void LogDebug(LogChannel c, const A&... parts) {
    LogAt(LogLevel::Debug, c, parts...);
}
// Log("EMPTY GUN"), Log("Level", 5, "Runnig"): info on the game channel, streamed back to back.
template <class... A>
void Log(const A&... parts) {
    LogAt(LogLevel::Info, kGameLog, parts...);
}

// The level every channel writes down to (default info), and per-channel exceptions.
void SetLogLevel(LogLevel level);
void SetLogLevel(std::string_view channel, LogLevel level);
// Reads "warning" or "info,navigation=debug,prefs=error" (levels: error, warning, info, debug)
// and applies it. On a bad spec nothing changes and `why` says what is wrong.
bool SetLogLevels(std::string_view spec, std::string* why);
// Whether SetLogLevels would take `spec` (a command-line check); changes nothing.
bool CheckLogLevels(std::string_view spec, std::string* why);
std::string_view LogLevelName(LogLevel level);

// Opens (appends to) a log file that receives every later line with a timestamp; an empty path
// closes it. When the file would pass `maxBytes` it becomes `<path>.1` (replacing an older one)
// and a fresh file starts: at most two files, about 2 × maxBytes on disk.
bool SetLogFile(const std::string& path, long maxBytes = 1 << 20);
// Keeps stderr quiet (the log file and captures still receive lines).
void SetLogToStderr(bool on);
// The most detailed level that still reaches stderr, on top of the channel levels (default
// debug: whatever a channel lets through). A console that shows something else (the autoplay
// table) keeps to warnings and errors while the log file keeps every line of its level.
void SetLogStderrLevel(LogLevel level);
// Forgets which warnings were said, so the next one is written again (a new run, a test).
void ResetLogRepeats();

// While alive, every line (whatever its level, repeats included) is also collected here, as
// its message. Captures nest.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    friend void LogLine(LogLevel, LogChannel, std::string_view);
    std::vector<std::string> lines_;
    LogCapture* outer_;
};

}  // namespace tf
