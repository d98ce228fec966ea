#pragma once
// Runs the engine for a number of frames of a fixed delta, applying an input script, with no
// window and no wall clock: the same scene, seed and script give the same dump every time.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/runner/input_script.h"

namespace tf {

struct HeadlessRunOptions {
    int frames = 0;     // used when > 0
    float seconds = 0;  // else run this long
    float frameDelta = 1.0f / 60.0f;
    const InputScript* script = nullptr;
    // Receives every script event but calls (which the runner performs itself).
    std::function<void(const ScriptEvent&)> feedInput;
};

// Returns the number of frames run.
int RunHeadless(Engine& engine, const HeadlessRunOptions& options);

// Replays a script frame by frame into any main loop: Apply(now) performs every event due at
// or before `now` (seconds since the run began) that was not performed yet, in order.
class ScriptPlayback {
public:
    ScriptPlayback(Engine& engine, const InputScript* script,
                   std::function<void(const ScriptEvent&)> feedInput)
        : engine_(engine), script_(script), feedInput_(std::move(feedInput)) {}
    void Apply(double now);

    // The finger a "tap" presses with; scripts' own touches use other numbers.
    static constexpr int kTapFinger = 99;

private:
    Engine& engine_;
    const InputScript* script_;
    std::function<void(const ScriptEvent&)> feedInput_;
    std::size_t next_ = 0;
    // A tap's finger goes down on one frame and lifts on the next, where it went down.
    bool tapHeld_ = false;
    float tapX_ = 0, tapY_ = 0;
};

// Finds the screen point a "tap PATH" presses: the centre of the element, when a press there
// reaches it (or something below it). False with the reason in `why` otherwise. The UI
// module installs it (RegisterUiTypes); without one a tap is refused.
using TapResolver = bool (*)(Scene& scene, const std::string& path, Vec2& point, std::string& why);
void SetTapResolver(TapResolver resolver);
// The installed resolver's answer for `path`; false (with why) also when none is installed.
// Live input writers (the autoplay bot) press where a script's tap would.
bool ResolveTap(Scene& scene, const std::string& path, Vec2& point, std::string& why);

// Performs a script "call": OBJECT_PATH Component.Operation [ARGUMENT]. Problems are logged.
bool CallBoundOperation(Scene& scene, const ScriptEvent& e);

}  // namespace tf
