/*
 * Runs the frame loop and owns the scene it works on. Frame advances the clock, runs the scene's
 * passes and the systems' hooks in a fixed order, and changes scene only at the very end, so one
 * scene serves the whole frame. ActivateScene is the single path for a switch, whether made at
 * once or requested earlier. The simulating_ counter, not a flag, marks game code running, because
 * an activation can nest inside a frame.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/time.h"

namespace tf {
namespace {
Engine* g_current = nullptr;
}

// The engine that was current is remembered and put back by the destructor, so engines must be
// destroyed in reverse order of creation.
Engine::Engine(EngineOptions options) : options_(options), previous_(g_current) {
    g_current = this;
    Time::Reset();
    Time::SetFixedDeltaTime(options_.fixedDeltaTime);
    scene_ = std::make_unique<Scene>("Untitled");
    scene_->Awaken();
}

Engine::~Engine() {
    ++simulating_;  // the scene's disable hooks below are the game's own doing
    for (auto& s : systems_) s->OnSceneDeactivating(*scene_);
    // The scene goes before the systems and before g_current is restored, so its closing hooks can
    // still reach both.
    scene_.reset();
    nextScene_.reset();
    systems_.clear();
    g_current = previous_;
}

Engine* Engine::Current() { return g_current; }

// A second request in the same frame destroys the waiting scene and drops its callback uncalled.
void Engine::ReplaceScene(std::unique_ptr<Scene> next, std::function<void()> onActivated) {
    nextScene_ = std::move(next);
    nextActivated_ = std::move(onActivated);
}

void Engine::SetSceneNow(std::unique_ptr<Scene> next) {
    if (inFrame_) {
        ReplaceScene(std::move(next));
        return;
    }
    ActivateScene(std::move(next));
}

void Engine::ActivateScene(std::unique_ptr<Scene> next) {
    ++simulating_;
    for (auto& s : systems_) s->OnSceneDeactivating(*scene_);
    scene_.reset();  // the old scene's OnDisable / OnDestroy run here
    scene_ = std::move(next);
    // Time left over from the old scene must not become physics steps in the new one. Systems then
    // hear of the scene before Awaken, ahead of its objects' OnCreate.
    accumulator_ = 0;
    for (auto& s : systems_) s->OnSceneActivated(*scene_);
    scene_->Awaken();
    --simulating_;
}

void Engine::AddEndOfFrameHook(std::function<void()> hook) {
    endOfFrameHooks_.push_back(std::move(hook));
}

void Engine::SetAppPaused(bool paused) { scene_->SendAppPause(paused); }

void Engine::Frame(float unscaledDelta) {
    ++simulating_;
    inFrame_ = true;
    unscaledDelta = std::max(0.0f, unscaledDelta);
    // 1. Clock.
    float capped = std::min(unscaledDelta, options_.maximumDeltaTime);
    Time::frameCount_ += 1;
    Time::unscaledDeltaTime_ = unscaledDelta;
    Time::unscaledTime_ += unscaledDelta;
    Time::deltaTime_ = capped * Time::timeScale_;
    Time::time_ += Time::deltaTime_;
    Time::smoothDeltaTime_ =
        Time::frameCount_ == 1
            ? Time::deltaTime_
            : Time::smoothDeltaTime_ + (Time::deltaTime_ - Time::smoothDeltaTime_) * 0.2f;
    Scene& s = *scene_;
    for (auto& sys : systems_) sys->BeginFrame(s);

    // 2-3. Starts, then the physics steps the accumulator holds.
    s.RunStarts();
    accumulator_ += Time::deltaTime_;
    const double step = Time::fixedDeltaTime_;
    int steps = 0;
    // A small tolerance keeps 0.02 s of float frame time from missing a step by rounding.
    while (accumulator_ + 1e-7 >= step && steps < options_.maxPhysicsStepsPerFrame) {
        Time::inPhysicsStep_ = true;
        Time::fixedTime_ += step;
        s.RunPhysicsStep();
        for (auto& sys : systems_) sys->PhysicsStep(s, static_cast<float>(step));
        for (auto& sys : systems_) sys->AfterPhysicsStep(s);
        Time::inPhysicsStep_ = false;
        accumulator_ -= step;
        ++steps;
    }
    // For a 1 s frame at time scale 1, the default cap leaves about 0.333 s. Eight steps of 0.02 s
    // use 0.16, and fmod cuts the remaining 0.173 to about 0.013, keeping the part-step.
    if (steps == options_.maxPhysicsStepsPerFrame && accumulator_ >= step) {
        accumulator_ = std::fmod(accumulator_, step);  // too far behind: drop the backlog
    }
    stepsLastFrame_ = steps;

    // 4-7.
    s.RunFrame();
    s.RunRoutines();
    s.RunScheduled();
    s.RunLateFrame();
    // 8-9.
    for (auto& sys : systems_) sys->Animate(s, Time::deltaTime_);
    for (auto& sys : systems_) sys->Render(s);
    // 10-11.
    s.RunEndOfFrameRoutines();
    s.RunDestruction();
    // 12.
    for (auto& sys : systems_) sys->EndFrame(s);
    for (auto& hook : endOfFrameHooks_) hook();
    inFrame_ = false;
    if (nextScene_) {
        // Both the callback and the scene are moved out before activation, so a ReplaceScene made
        // by the new scene's hooks is stored intact and waits for the next frame's end.
        auto cb = std::move(nextActivated_);
        nextActivated_ = nullptr;
        ActivateScene(std::move(nextScene_));
        if (cb) cb();
    }
    --simulating_;
}

}  // namespace tf
