/*
 * Drives a replay with two forward-only cursors, one over the recorded events and one over the
 * recorded checks. BeforeFrame drains the events that are due and returns the delta in force;
 * AfterPhysicsStep counts steps and hands a check to Compare when its step comes up. A check holds
 * only changes, so Compare folds it into a running view of the recording before it hashes the live
 * scene; a skipped check would leave that view stale. Calls must come in rising frame order, and
 * after the first mismatch no further check is compared.
 */
#include "platform/runner/replay_player.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/runner/headless_runner.h"

namespace tf {

// Keeps references to the engine and the file, so both must outlive the player.
ReplayPlayer::ReplayPlayer(Engine& engine, const ReplayFile& file, Feed feed)
    : engine_(engine), file_(file), feed_(std::move(feed)), delta_(file.start.frameDelta) {}

float ReplayPlayer::BeforeFrame(long frame) {
    const auto& events = file_.events;
    // Events of earlier frames are taken too: a first call with frame 3 feeds those of 1, 2 and 3,
    // in file order.
    while (nextEvent_ < events.size() && events[nextEvent_].frame <= frame) {
        const RecordedEvent& r = events[nextEvent_++];
        const ReplayEvent e = r.event();
        switch (e.kind) {
            case ReplayEvent::Kind::FrameDelta:
                // Stays in force until the next such event: one at frame 10 sets the delta
                // returned for 10, 11 and onwards.
                delta_ = e.x;
                break;
            case ReplayEvent::Kind::Screen:
                Screen::SetSize(e.code, e.height);
                break;
            case ReplayEvent::Kind::AppPause:
                engine_.SetAppPaused(e.down);
                break;
            case ReplayEvent::Kind::Call: {
                ScriptEvent call;
                call.kind = ScriptEvent::Kind::Call;
                call.name = r.name;
                call.target = r.target;
                call.argument = r.argument;
                call.line = r.line;
                CallBoundOperation(engine_.scene(), call);
                break;
            }
            default:
                if (feed_) feed_(e);
                break;
        }
    }
    return delta_;
}

void ReplayPlayer::AfterPhysicsStep(Scene& scene) {
    ++steps_;
    // The step is counted before this return, because matched() and Summary need the total even
    // after the last check.
    if (failed_ || nextCheck_ >= file_.checks.size()) return;
    const RecordedCheck& c = file_.checks[nextCheck_];
    if (c.step != steps_) return;
    ++nextCheck_;
    Compare(scene, c);
}

void ReplayPlayer::Compare(Scene& scene, const RecordedCheck& c) {
    // The recording's view as of this check: the last one's, with this check's news.
    bool newKeys = false;
    for (const auto& n : c.named) {
        // Must grow before the reference below is taken, as resizing may move the elements.
        if (recorded_.size() <= n.id) recorded_.resize(n.id + 1);
        // The parse saw the parent named first; its key gives this one's, as the hash makes it.
        const std::uint64_t parentKey = n.parent == 0 ? 0 : recorded_[n.parent].key;
        Recorded& r = recorded_[n.id];
        r.key = SceneStateHash::KeyOf(parentKey, n.name, n.occurrence);
        r.parentKey = parentKey;
        r.name = n.name;
        idByKey_.emplace_back(r.key, n.id);
        newKeys = true;
    }
    if (newKeys) std::sort(idByKey_.begin(), idByKey_.end());
    // Number 0, the game-wide entry, is not named by the recorder, so its place may first be made
    // here.
    for (const auto& [id, h] : c.changed) {
        if (recorded_.size() <= id) recorded_.resize(id + 1);
        recorded_[id].hash = h;
        recorded_[id].present = true;
    }
    // Only presence is cleared: key and name stay for an object that returns and for building
    // paths.
    for (std::uint32_t id : c.removed)
        if (id < recorded_.size()) recorded_[id].present = false;
    hash_.Compute(scene);
    if (hash_.combined() == c.combined) {
        ++passed_;
        return;
    }
    failed_ = true;
    mismatch_.step = steps_;
    mismatch_.frame = static_cast<long>(Time::frameCount());
    engine_.RequestQuit();
    // The first object, in hierarchy order, that the recording did not have or had otherwise.
    std::vector<bool> seen(recorded_.size(), false);
    for (const SceneStateHash::Entry& e : hash_.entries()) {
        std::uint32_t id = 0;
        bool known = e.key == SceneStateHash::kGameStateKey;
        if (!known) {
            // Pairs sort by key, then number, so a search for (key, 0) lands on the first pair
            // with that key, if there is one.
            auto it = std::lower_bound(idByKey_.begin(), idByKey_.end(),
                                       std::make_pair(e.key, std::uint32_t{0}));
            known = it != idByKey_.end() && it->first == e.key;
            if (known) id = it->second;
        }
        if (known && id < seen.size()) seen[id] = true;
        // The range test has to come before recorded_[id] is read. The recording keeps only short
        // hashes, so the live hash is shortened before comparing.
        const char* why =
            !known                                             ? "not in the recording"
            : id >= recorded_.size() || !recorded_[id].present ? "gone from the recording by then"
            : recorded_[id].hash != SceneStateHash::ShortHash(e.hash) ? "its state differs"
                                                                      : nullptr;
        if (!why) continue;
        mismatch_.object = SceneStateHash::EntryName(e);
        mismatch_.why = why;
        return;
    }
    for (std::uint32_t id = 1; id < recorded_.size(); ++id) {
        if (!recorded_[id].present || seen[id]) continue;
        mismatch_.object = RecordedPath(id);
        mismatch_.why = "missing from the replay";
        return;
    }
    // Reached when each entry agreed and none was missing, yet the combined hashes differ.
    mismatch_.object = "(every object)";
    mismatch_.why = "the objects are in another order";
}

// Climbs by parent key, putting each name in front: "Gun" becomes "Player/Gun". A parent key of 0
// marks a root, and the limit of 64 ends the walk even if keys formed a loop.
std::string ReplayPlayer::RecordedPath(std::uint32_t id) const {
    std::string path = recorded_[id].name;
    std::uint64_t parent = recorded_[id].parentKey;
    for (int depth = 0; parent != 0 && depth < 64; ++depth) {
        auto it = std::lower_bound(idByKey_.begin(), idByKey_.end(),
                                   std::make_pair(parent, std::uint32_t{0}));
        if (it == idByKey_.end() || it->first != parent) break;
        path = recorded_[it->second].name + "/" + path;
        parent = recorded_[it->second].parentKey;
    }
    return path;
}

std::string ReplayPlayer::Summary(const std::string& file, long framesRun) const {
    char buf[96];
    if (failed_) {
        const Mismatch& m = mismatch_;
        return file + ": replay differs at physics step " + std::to_string(m.step) + " (frame " +
               std::to_string(m.frame) + "): first differing object '" + m.object + "': " + m.why;
    }
    // With checks at steps 50 and 100, a run of 70 steps stops here and names step 100.
    if (nextCheck_ < file_.checks.size())
        return file + ": replay ended after " + std::to_string(steps_) +
               " physics steps, before the recorded check at step " +
               std::to_string(file_.checks[nextCheck_].step);
    if (steps_ != file_.steps)
        return file + ": replay took " + std::to_string(steps_) + " physics steps; the recording " +
               std::to_string(file_.steps);
    std::snprintf(buf, sizeof buf, "%ld frames, %ld physics steps, %ld state checks", framesRun,
                  steps_, passed_);
    return file + ": replay matches: " + buf;
}

}  // namespace tf
