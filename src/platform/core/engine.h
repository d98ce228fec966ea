#pragma once
// The engine: owns the active scene and the platform systems, and runs frames in the order of
// frame_order.h. One engine exists at a time (Engine::Current()).
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "platform/core/frame_order.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace tf {

// A platform module's part in the frame loop. Every hook is optional.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnSceneActivated(Scene&) {}
    virtual void OnSceneDeactivating(Scene&) {}
    virtual void BeginFrame(Scene&) {}
    virtual void PhysicsStep(Scene&, float /*dt*/) {}
    virtual void AfterPhysicsStep(Scene&) {}
    virtual void Animate(Scene&, float /*dt*/) {}
    virtual void Render(Scene&) {}
    virtual void EndFrame(Scene&) {}
};

struct EngineOptions {
    int maxPhysicsStepsPerFrame = kDefaultMaxPhysicsStepsPerFrame;
    float maximumDeltaTime = kDefaultMaximumDeltaTime;
    float fixedDeltaTime = 0.02f;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that is running, or nullptr.
    static Engine* Current();

    Scene& scene() { return *scene_; }
    const EngineOptions& options() const { return options_; }

    template <class T>
    T& AddSystem(std::unique_ptr<T> s) {
        T& ref = *s;
        systems_.push_back(std::move(s));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Replaces the active scene at the end of this frame (step 12). The last request wins.
    // `onActivated` runs right after the new scene awakened.
    void ReplaceScene(std::unique_ptr<Scene> next, std::function<void()> onActivated = {});
    // Makes `next` active now; for start-up and tests, never from inside a frame.
    void SetSceneNow(std::unique_ptr<Scene> next);
    bool sceneChangePending() const { return static_cast<bool>(nextScene_); }

    // Runs at step 12 of every frame, in the order added (the preference store's commit).
    void AddEndOfFrameHook(std::function<void()> hook);

    // Runs one frame of `unscaledDelta` seconds of real time.
    void Frame(float unscaledDelta);
    // Application focus: OnAppPause of every active behaviour.
    void SetAppPaused(bool paused);

    void RequestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    int physicsStepsLastFrame() const { return stepsLastFrame_; }
    // True while the engine runs game code: a frame, or a scene being activated (its objects'
    // enable hooks). Input arriving then comes from the game itself, not from outside.
    bool simulating() const { return simulating_ > 0; }

private:
    void ActivateScene(std::unique_ptr<Scene> next);

    EngineOptions options_;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<Scene> nextScene_;
    std::function<void()> nextActivated_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<std::function<void()>> endOfFrameHooks_;
    double accumulator_ = 0;
    int stepsLastFrame_ = 0;
    bool quit_ = false;
    bool inFrame_ = false;
    int simulating_ = 0;
    Engine* previous_ = nullptr;
};

}  // namespace tf
