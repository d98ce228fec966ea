/*
 * Manages the ownership of coroutine frames and turns each co_await into a record of what the
 * routine waits for. An await_transform overload fills the promise's wait and suspends;
 * RoutineRunner later reads that record to decide when to resume.
 */
#include "platform/core/routine.h"

#include "platform/core/log.h"
#include "platform/core/routine_runner.h"
#include "platform/core/time.h"

namespace tf {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The frame held so far is destroyed before the new one is taken over, as each Routine
        // owns at most one.
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

void Routine::promise_type::unhandled_exception() {
    // Game logic does not throw; if something below it does, end this routine only.
    LogError({"core"}, "routine ended by an exception");
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    // Starting from an empty record drops any condition or child flag of an earlier wait.
    wait = {};
    wait.kind = RoutineWait::Kind::Scaled;
    // A deadline, not a countdown: one second awaited at time 10 gives 11.
    wait.until = Time::time() + w.seconds;
    wait.frame = Time::frameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUnscaledSeconds w) {
    wait = {};
    wait.kind = RoutineWait::Kind::Unscaled;
    wait.until = Time::unscaledTime() + w.seconds;
    wait.frame = Time::frameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = {};
    wait.kind = RoutineWait::Kind::Frame;
    wait.frame = Time::frameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(EndOfFrame) {
    wait = {};
    wait.kind = RoutineWait::Kind::EndOfFrame;
    wait.frame = Time::frameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = {};
    wait.kind = RoutineWait::Kind::Until;
    wait.condition = std::move(w.condition);
    wait.frame = Time::frameCount();
    return {};
}

Routine::promise_type::ChildAwait Routine::promise_type::await_transform(Routine child) {
    auto done = std::make_shared<bool>(false);
    // Without a runner, an owner or a child there is nothing to wait for, so the parent continues
    // without suspending.
    if (!runner || !owner || !child) return {true};
    runner->Start(*owner, std::move(child), done);
    // Start runs the child up to its first wait; a child that never waits has already finished
    // here.
    if (*done) return {true};
    wait = {};
    wait.kind = RoutineWait::Kind::Child;
    wait.childDone = done;
    wait.frame = Time::frameCount();
    return {false};
}

}  // namespace tf
