#pragma once
// The development log: plain text lines without levels, to stderr and (once the app opened
// one) a log file. Tests capture lines with LogCapture instead of scraping stderr.
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

void LogLine(std::string_view line);

// Log("EMPTY GUN"), Log("Level", 5, "Runnig"): the arguments are streamed back to back.
template <class... A>
void Log(const A&... parts) {
    std::ostringstream s;
    (s << ... << parts);
    LogLine(s.str());
}

// Opens (appends to) a log file that receives every later line; an empty path closes it.
bool SetLogFile(const std::string& path);
// Keeps stderr quiet (the log file and captures still receive lines).
void SetLogToStderr(bool on);

// While alive, every line is also collected here. Captures nest.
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
    friend void LogLine(std::string_view);
    std::vector<std::string> lines_;
    LogCapture* outer_;
};

}  // namespace tf
