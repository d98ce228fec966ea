#include "platform/runner/replay_recorder.h"

#include <algorithm>
#include <cstring>

#include "platform/core/screen.h"
#include "platform/core/time.h"

namespace tf {

namespace {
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
    if (active_ == this) active_ = nullptr;
    writer_.End(frames_, steps_);
}

void ReplayRecorder::Note(const ReplayEvent& e) {
    writer_.Event(static_cast<long>(Time::frameCount()) + 1, e);
}

void ReplayRecorder::BeginFrame(Scene&) {
    frames_ = static_cast<long>(Time::frameCount());
    const float dt = Time::unscaledDeltaTime();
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
    writer_.CheckLine(steps_, hash_.combined(), entries.size());
    byKey_.clear();
    for (std::size_t i = 0; i < entries.size(); ++i) byKey_.emplace_back(entries[i].key, i);
    std::sort(byKey_.begin(), byKey_.end());
    // Walk this check's keys and the known ones together, both sorted.
    added_.clear();
    std::size_t k = 0;
    for (const auto& [key, index] : byKey_) {
        while (k < known_.size() && known_[k].key < key) {
            if (known_[k].present) writer_.Removed(known_[k].id);
            known_[k++].present = false;
        }
        const SceneStateHash::Entry& e = entries[index];
        const std::uint32_t h = SceneStateHash::ShortHash(e.hash);
        if (k < known_.size() && known_[k].key == key) {
            Known& kn = known_[k++];
            if (!kn.present || kn.hash != h) writer_.Changed(kn.id, h);
            kn.present = true;
            kn.hash = h;
            continue;
        }
        Known kn{key, key == SceneStateHash::kGameStateKey ? 0 : nextId_++, h, true};
        if (e.object) writer_.Named(kn.id, key, e.parentKey, e.object->name());
        writer_.Changed(kn.id, h);
        added_.push_back(kn);
    }
    for (; k < known_.size(); ++k) {
        if (known_[k].present) writer_.Removed(known_[k].id);
        known_[k].present = false;
    }
    if (!added_.empty()) {
        known_.insert(known_.end(), added_.begin(), added_.end());
        std::sort(known_.begin(), known_.end(),
                  [](const Known& a, const Known& b) { return a.key < b.key; });
    }
    ++checks_;
    writer_.Flush();
}

}  // namespace tf
