#include "platform/core/log.h"

#include <cstdio>

namespace tf {
namespace {
std::FILE* g_file = nullptr;
bool g_stderr = true;
LogCapture* g_capture = nullptr;
}  // namespace

void LogLine(std::string_view line) {
    for (LogCapture* c = g_capture; c; c = c->outer_) c->lines_.emplace_back(line);
    if (g_stderr) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (g_file) {
        std::fwrite(line.data(), 1, line.size(), g_file);
        std::fputc('\n', g_file);
        std::fflush(g_file);
    }
}

bool SetLogFile(const std::string& path) {
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
    if (path.empty()) return true;
    g_file = std::fopen(path.c_str(), "a");
    return g_file != nullptr;
}

void SetLogToStderr(bool on) { g_stderr = on; }

LogCapture::LogCapture() : outer_(g_capture) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = outer_; }

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace tf
