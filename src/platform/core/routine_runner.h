#pragma once
// The routines of one scene: started by behaviours, resumed by the frame loop.
#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace tf {

class RoutineRunner {
public:
    ~RoutineRunner();

    // Runs the routine up to its first wait. Returns 0 when it finished right away.
    RoutineId Start(Behaviour& owner, Routine routine, std::shared_ptr<bool> doneFlag = nullptr);
    void Stop(RoutineId id);
    void StopAllOf(const Behaviour& owner);
    // Frees the frames of a destroyed component's routines (never while one is running).
    void DropAllOf(const Behaviour& owner);

    // Resumes the routines whose wait is over. `endOfFrame` selects the EndOfFrame waiters.
    void Resume(bool endOfFrame);

    std::size_t running() const;

    // The routines still running, in start order (the state dump lists them): their owner,
    // what they wait for, and until when for a timed wait (scaled or unscaled seconds).
    struct InFlight {
        RoutineId id;
        const Behaviour* owner;
        RoutineWait::Kind waiting;
        double until;
    };
    std::vector<InFlight> InFlightRoutines() const;

private:
    struct Entry {
        RoutineId id;
        Behaviour* owner;
        std::shared_ptr<LifeToken> ownerLife;
        std::coroutine_handle<Routine::promise_type> handle;
        std::shared_ptr<bool> done;
        bool stopped = false;
    };
    bool Ready(const Entry& e, bool endOfFrame) const;
    void Finish(Entry& e);
    void Cleanup();

    std::vector<std::unique_ptr<Entry>> entries_;
    RoutineId nextId_ = 1;
    int depth_ = 0;  // > 0 while a routine is being resumed
};

}  // namespace tf
