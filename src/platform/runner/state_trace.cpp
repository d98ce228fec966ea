/*
 * Appends the dumped scene to a file as one JSON line every few physics steps, flushed at once so
 * finished lines outlive a crash.
 */
#include "platform/runner/state_trace.h"

#include "platform/runner/state_dump.h"

namespace tf {

StateTrace::StateTrace(const std::string& path, int every)
    : file_(std::fopen(path.c_str(), "wb")), every_(every > 0 ? every : 1) {}

StateTrace::~StateTrace() {
    if (file_) std::fclose(file_);
}

void StateTrace::AfterPhysicsStep(Scene& scene) {
    ++steps_;
    // With every_ at 3, steps 3, 6 and 9 write.
    if (!file_ || steps_ % every_ != 0) return;
    Value line = DumpScene(scene);
    line.Set("step", static_cast<std::int64_t>(steps_));
    const std::string text = line.ToJson(0);
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
    ++lines_;
}

}  // namespace tf
