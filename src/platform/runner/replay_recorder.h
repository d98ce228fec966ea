#pragma once
// Records a game (--record FILE): the start conditions, every input event that reaches the
// game from outside with the frame it came before (the input module reports them through
// platform/input/input_recording.h; the runner reports the bound-operation calls of an input
// script), the frame delta whenever it changes, the screen size whenever it changes, and the
// state hash every `hashEvery` physics steps with the entries that changed since the last
// check. Added as the last engine system, so a check sees the whole step. Writing goes through
// a fixed buffer: recording allocates nothing once the hash lists have grown.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/runner/replay_file.h"
#include "platform/runner/scene_state_hash.h"

namespace tf {

class ReplayRecorder final : public EngineSystem {
public:
    ReplayRecorder(const std::string& path, const ReplayStart& start);
    ~ReplayRecorder() override;  // writes the closing line
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    bool ok() const { return writer_.ok(); }
    // The recorder that is running (one at a time), or nullptr.
    static ReplayRecorder* Active() { return active_; }

    // An event from outside, between frames: it belongs to the coming frame.
    void Note(const ReplayEvent& e);

    void BeginFrame(Scene&) override;
    void AfterPhysicsStep(Scene& scene) override;

    long steps() const { return steps_; }
    long checks() const { return checks_; }

private:
    static inline ReplayRecorder* active_ = nullptr;
    ReplayWriter writer_;
    int every_;
    long frames_ = 0;
    long steps_ = 0;
    long checks_ = 0;
    std::uint32_t lastDeltaBits_;
    int screenW_, screenH_;
    SceneStateHash hash_;
    // Every object seen so far, by path key: its number in the file, its hash at the last check,
    // whether it was there. Grows only when objects appear.
    struct Known {
        std::uint64_t key = 0;
        std::uint32_t id = 0;
        std::uint32_t hash = 0;
        bool present = false;
    };
    std::vector<Known> known_;
    std::vector<Known> added_;
    std::vector<std::pair<std::uint64_t, std::size_t>> byKey_;  // this check: key, entry
    std::uint32_t nextId_ = 1;
};

}  // namespace tf
