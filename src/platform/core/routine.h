#pragma once
// Resumable routines are C++20 coroutines returning `Routine`:
//
//   Routine PlayerMovement::ClearIgnoreList() {
//       co_await WaitSeconds(1.0f);    // scaled seconds: frozen while the game is paused
//       ignoreCover.clear();
//   }
//   StartRoutine(ClearIgnoreList());
//
// A routine runs at once up to its first wait. While the time scale is 0 (a paused game),
// NextFrame and WaitUntil hold too, like WaitSeconds; WaitUnscaledSeconds and EndOfFrame go on.
// Every wait but EndOfFrame resumes in a later
// frame, in the routine phase that follows the per-frame hooks; EndOfFrame resumes after
// rendering of the same frame. Awaiting another Routine starts it at once and resumes when it
// has finished.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace tf {

class Behaviour;
class RoutineRunner;

using RoutineId = std::uint64_t;

struct WaitSeconds {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
};
struct WaitUnscaledSeconds {
    explicit WaitUnscaledSeconds(float s) : seconds(s) {}
    float seconds;
};
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
};

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { Ready, Scaled, Unscaled, Frame, EndOfFrame, Until, Child } kind = Kind::Ready;
    double until = 0;  // Scaled / Unscaled: resume when the clock reaches this
    long frame = 0;    // frame in which the wait began; resumes in a later one
    std::function<bool()> condition;
    std::shared_ptr<bool> childDone;
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineWait wait;
        RoutineRunner* runner = nullptr;
        Behaviour* owner = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitUnscaledSeconds w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(EndOfFrame);
        std::suspend_always await_transform(WaitUntil w);
        struct ChildAwait {
            bool done;
            bool await_ready() const noexcept { return done; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        ChildAwait await_transform(Routine child);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(h_); }
    std::coroutine_handle<promise_type> Release() {
        auto h = h_;
        h_ = nullptr;
        return h;
    }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
    std::coroutine_handle<promise_type> h_;
};

}  // namespace tf
