/*
 * Owns the coroutine frames of started routines and keeps them in start order. Start runs a
 * routine at once and Resume continues those whose wait is over; both raise depth_ meanwhile.
 * Stopping or finishing only marks an entry, and Cleanup destroys frames once depth_ is back at 0,
 * so a routine may stop itself or start others while it runs.
 */
#include "platform/core/routine_runner.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/time.h"

namespace tf {

RoutineRunner::~RoutineRunner() {
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
}

RoutineId RoutineRunner::Start(Behaviour& owner, Routine routine, std::shared_ptr<bool> doneFlag) {
    auto h = routine.Release();
    // An empty routine counts as finished, so the flag is set and a waiting parent is not held up.
    if (!h) {
        if (doneFlag) *doneFlag = true;
        return 0;
    }
    h.promise().runner = this;
    h.promise().owner = &owner;
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->owner = &owner;
    e->ownerLife = owner.life();
    e->handle = h;
    e->done = std::move(doneFlag);
    // Stays valid while the routine runs: entries_ may reallocate, but each Entry has its own
    // allocation.
    Entry* raw = e.get();
    entries_.push_back(std::move(e));
    ++depth_;
    h.resume();
    --depth_;
    if (h.done()) {
        Finish(*raw);
        if (depth_ == 0) Cleanup();
        return 0;
    }
    return raw->id;
}

void RoutineRunner::Stop(RoutineId id) {
    for (auto& e : entries_)
        if (e->id == id) e->stopped = true;
    if (depth_ == 0) Cleanup();
}

void RoutineRunner::StopAllOf(const Behaviour& owner) {
    for (auto& e : entries_)
        if (e->owner == &owner) e->stopped = true;
    if (depth_ == 0) Cleanup();
}

void RoutineRunner::DropAllOf(const Behaviour& owner) { StopAllOf(owner); }

bool RoutineRunner::Ready(const Entry& e, bool endOfFrame) const {
    const RoutineWait& w = e.handle.promise().wait;
    using K = RoutineWait::Kind;
    if (endOfFrame) return w.kind == K::EndOfFrame;
    if (w.kind == K::EndOfFrame) return false;
    // Skips the frame test below. A parent stands before its child in entries_, so it sees the
    // flag in a pass after the one that finished the child.
    if (w.kind == K::Child) return *w.childDone;
    // A wait begun in frame 10 is ready in frame 11 at the earliest, even for zero seconds.
    if (Time::frameCount() <= w.frame) return false;  // every other wait lasts at least a frame
    switch (w.kind) {
        case K::Ready:
            return true;
        // A paused game (time scale 0) is a real pause: routines stepping frame by frame or
        // waiting on game state stay put. Unscaled waits and end-of-frame waits go on.
        case K::Frame:
            return Time::timeScale() > 0;
        case K::Scaled:
            return Time::time() >= w.until;
        case K::Unscaled:
            return Time::unscaledTime() >= w.until;
        case K::Until:
            return Time::timeScale() > 0 && (!w.condition || w.condition());
        default:
            return false;
    }
}

void RoutineRunner::Finish(Entry& e) {
    e.stopped = true;
    if (e.done) *e.done = true;
}

void RoutineRunner::Resume(bool endOfFrame) {
    ++depth_;
    // Routines started during this pass wait at least until the next frame, so the snapshot
    // of the count is only an optimisation; index access keeps appends safe.
    std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry* e = entries_[i].get();
        if (e->stopped) continue;
        // The token is shared, so it can be read after the owner is gone, when e->owner must no
        // longer be used.
        if (!e->ownerLife->alive) {
            e->stopped = true;
            continue;
        }
        if (!Ready(*e, endOfFrame)) continue;
        e->handle.promise().wait = {};
        e->handle.resume();
        if (e->handle.done()) Finish(*e);
    }
    --depth_;
    if (depth_ == 0) Cleanup();
}

void RoutineRunner::Cleanup() {
    // remove_if keeps the order of the remaining entries, which preserves start order.
    auto it = std::remove_if(entries_.begin(), entries_.end(), [](const std::unique_ptr<Entry>& e) {
        if (!e->stopped) return false;
        if (e->handle) e->handle.destroy();
        return true;
    });
    entries_.erase(it, entries_.end());
}

std::vector<RoutineRunner::InFlight> RoutineRunner::InFlightRoutines() const {
    std::vector<InFlight> out;
    for (const auto& e : entries_) {
        if (e->stopped || !e->ownerLife->alive) continue;
        const RoutineWait& w = e->handle.promise().wait;
        out.push_back({e->id, e->owner, w.kind, w.until});
    }
    return out;
}

std::size_t RoutineRunner::running() const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [](const std::unique_ptr<Entry>& e) { return !e->stopped; });
}

}  // namespace tf
