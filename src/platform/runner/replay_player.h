#pragma once
// Plays a recorded game back (--replay FILE): before each frame the events recorded for it go
// into the same input entry points (through `feed`, which the input module provides), the
// frame runs with the recorded delta, and every recorded check is compared with the state hash
// of the replayed game. At the first difference it stops the engine and keeps the step and the
// first entry that differs, named by its object's path.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/runner/replay_file.h"
#include "platform/runner/scene_state_hash.h"

namespace tf {

class ReplayPlayer final : public EngineSystem {
public:
    using Feed = std::function<void(const ReplayEvent&)>;
    ReplayPlayer(Engine& engine, const ReplayFile& file, Feed feed);

    // Feeds the events of `frame` (1-based) and returns the frame's unscaled delta.
    float BeforeFrame(long frame);
    void AfterPhysicsStep(Scene& scene) override;

    struct Mismatch {
        long step = 0;
        long frame = 0;
        std::string object;  // path of the first differing object
        std::string why;     // "its state differs", "not in the recording", ...
    };
    bool failed() const { return failed_; }
    // Every check matched and the run took as many steps as the recording.
    bool matched() const {
        return !failed_ && nextCheck_ == file_.checks.size() && steps_ == file_.steps;
    }
    const Mismatch& mismatch() const { return mismatch_; }
    long checksPassed() const { return passed_; }
    long steps() const { return steps_; }
    // One line for the end of the run: the summary, or what went wrong.
    std::string Summary(const std::string& file, long framesRun) const;

private:
    void Compare(Scene& scene, const RecordedCheck& c);

    Engine& engine_;
    const ReplayFile& file_;
    Feed feed_;
    std::size_t nextEvent_ = 0;
    std::size_t nextCheck_ = 0;
    float delta_;
    long steps_ = 0;
    long passed_ = 0;
    bool failed_ = false;
    Mismatch mismatch_;
    SceneStateHash hash_;
    // What the recording said of each object (by its number) as of the last check.
    struct Recorded {
        std::uint64_t key = 0, parentKey = 0;
        std::string name;
        std::uint32_t hash = 0;
        bool present = false;
    };
    std::vector<Recorded> recorded_;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> idByKey_;  // sorted
    std::string RecordedPath(std::uint32_t id) const;
};

}  // namespace tf
