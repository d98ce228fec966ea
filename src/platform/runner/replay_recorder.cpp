/*
 * Turns the running game into writer calls, storing only what changed. The constructor writes the
 * start conditions and makes the recorder the active one; Note and BeginFrame then add events,
 * AfterPhysicsStep adds the state checks, and the destructor closes the recording with the totals.
 * Event frame numbers come from Time's frame count, so an event noted between frames and a delta
 * change seen in BeginFrame carry the same number for the same frame.
 */
#include "platform/runner/replay_recorder.h"

#include <cstring>

#include "platform/core/screen.h"
#include "platform/core/time.h"

namespace tf {

namespace {
// Comparing bits catches the smallest change, and a NaN equals itself.
std::uint32_t Bits(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}
}  // namespace

ReplayRecorder::ReplayRecorder(const std::string& path, const ReplayStart& start)
    : writer_(path),
      every_(start.hashEvery > 0 ? start.hashEvery : 50),
      lastDeltaBits_(Bits(start.frameDelta)),
      screenW_(start.screenWidth),
      screenH_(start.screenHeight) {
    writer_.Start(start);
    writer_.Flush();
    active_ = this;
}

ReplayRecorder::~ReplayRecorder() {
    // A recorder that has been replaced as the active one must not clear its successor.
    if (active_ == this) active_ = nullptr;
    writer_.End(frames_, steps_);
}

void ReplayRecorder::Note(const ReplayEvent& e) {
    writer_.Event(static_cast<long>(Time::frameCount()) + 1, e);
}

void ReplayRecorder::BeginFrame(Scene&) {
    frames_ = static_cast<long>(Time::frameCount());
    const float dt = Time::unscaledDeltaTime();
    // Starts from the delta in the start conditions, so a steady run writes no such event.
    if (Bits(dt) != lastDeltaBits_) {
        lastDeltaBits_ = Bits(dt);
        ReplayEvent e;
        e.kind = ReplayEvent::Kind::FrameDelta;
        e.x = dt;
        writer_.Event(frames_, e);
    }
    if (Screen::width() != screenW_ || Screen::height() != screenH_) {
        screenW_ = Screen::width();
        screenH_ = Screen::height();
        ReplayEvent e;
        e.kind = ReplayEvent::Kind::Screen;
        e.code = screenW_;
        e.height = screenH_;
        writer_.Event(frames_, e);
    }
}

void ReplayRecorder::AfterPhysicsStep(Scene& scene) {
    ++steps_;
    if (steps_ % every_ != 0) return;
    hash_.Compute(scene);
    const auto& entries = hash_.entries();
    ++checks_;
    writer_.CheckLine(steps_, hash_.combined(), entries.size());
    if (known_.empty()) known_.resize(1);  // number 0: the game-wide entry
    // In hierarchy order: objects first seen (named once), then any whose hash changed.
    for (const SceneStateHash::Entry& e : entries) {
        std::uint32_t id = 0;
        if (e.key != SceneStateHash::kGameStateKey) {
            // The next free number is the size of known_. A key seen before keeps its old number,
            // so a returning object is not named twice.
            auto [it, isNew] = idOf_.try_emplace(e.key, static_cast<std::uint32_t>(known_.size()));
            id = it->second;
            if (isNew) {
                known_.emplace_back();
                // Parents come first in hierarchy order, so a parent has its number already.
                const auto parent = idOf_.find(e.parentKey);
                writer_.Named(id, parent == idOf_.end() ? 0 : parent->second, e.occurrence,
                              e.object->name());
            }
        }
        // Taken after known_ may have grown, since growth moves the elements.
        Known& k = known_[id];
        const std::uint32_t h = SceneStateHash::ShortHash(e.hash);
        // The presence test makes a new or returning object get its line even if its hash equals
        // the stored one, such as the default 0.
        if (!k.present || k.hash != h) writer_.Changed(id, h);
        k.hash = h;
        k.present = true;
        k.seenAt = checks_;
    }
    // Whatever this check did not stamp is gone: last seen at 3 while checks_ is 4 gives one
    // removal line, and clearing presence prevents a second.
    for (std::uint32_t id = 1; id < known_.size(); ++id) {
        Known& k = known_[id];
        if (k.present && k.seenAt != checks_) {
            writer_.Removed(id);
            k.present = false;
        }
    }
    writer_.Flush();
}

}  // namespace tf
