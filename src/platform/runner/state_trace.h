#pragma once
// A JSON-lines trace of the state (DumpScene, one line each, with the step number) every N
// physics steps, so one run shows a whole trajectory: a vault's arc, a chase. Added as the last
// engine system, it writes after each step's physics and contact hooks. Debug and test use:
// it formats the whole scene on the steps it writes.
#include <cstdio>
#include <string>

#include "platform/core/engine.h"

namespace tf {

class StateTrace final : public EngineSystem {
public:
    // `every` >= 1. The file is created (truncated); ok() tells whether it could be.
    StateTrace(const std::string& path, int every);
    ~StateTrace() override;
    StateTrace(const StateTrace&) = delete;
    StateTrace& operator=(const StateTrace&) = delete;

    bool ok() const { return file_ != nullptr; }
    long linesWritten() const { return lines_; }

    void AfterPhysicsStep(Scene& scene) override;

private:
    std::FILE* file_ = nullptr;
    int every_;
    long steps_ = 0;
    long lines_ = 0;
};

}  // namespace tf
