#pragma once
// The game clock. One process-wide clock, stepped by the engine's frame loop.
//   scaled time     advances by frame delta × time scale; pauses at time scale 0
//   physics steps   fixed 0.02 s of scaled time each, caught up with an accumulator
namespace tf {

class Time {
public:
    // Global time scale, >= 0 (0 pauses the game: no physics steps, no scaled waits).
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

    // Seconds of the current frame, scaled; inside a physics step, the fixed step.
    static float deltaTime() { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    // Duration of one physics step in scaled seconds (0.02 unless the project changes it).
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float s) { fixedDeltaTime_ = s > 0 ? s : fixedDeltaTime_; }
    // Frame delta smoothed over recent frames (for display and crosshair easing).
    static float smoothDeltaTime() { return smoothDeltaTime_; }

    // Scaled seconds since the engine started; inside a physics step, the step's time.
    static double time() { return inPhysicsStep_ ? fixedTime_ : time_; }
    static double unscaledTime() { return unscaledTime_; }
    static double fixedTime() { return fixedTime_; }
    static long frameCount() { return frameCount_; }
    static bool inPhysicsStep() { return inPhysicsStep_; }

    // Back to a fresh clock (engine start, tests).
    static void Reset();

private:
    friend class Engine;
    static inline float timeScale_ = 1;
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline float smoothDeltaTime_ = 0;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline double fixedTime_ = 0;
    static inline long frameCount_ = 0;
    static inline bool inPhysicsStep_ = false;
};

}  // namespace tf
