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
#include <unordered_map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/runner/replay_writer.h"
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
    // Every object seen so far, by its number in the file (its place here): its hash at the
    // last check, and whether it was there at this one and the last. Grows only when objects
    // appear; the lookup by path key is only for finding the number (its order never shows).
    struct Known {
        std::uint32_t hash = 0;
        bool present = false;
        long seenAt = 0;  // the check it was last seen at
    };
    std::vector<Known> known_;
    std::unordered_map<std::uint64_t, std::uint32_t> idOf_;
};

}  // namespace tf
