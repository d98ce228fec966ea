#pragma once
// The order of one engine frame. This is the single place it is written down; the frame loop
// in engine.cpp follows it and tests/platform/core pins it.
//
//  1. Clock: the frame delta (capped at maximumDeltaTime) times the time scale advances
//     scaled time. Systems' BeginFrame (input devices are read here).
//  2. Starts: OnStart of every behaviour switched on since the last start pass, before any of
//     its other per-frame hooks. (A behaviour that is off waits until it is first on.)
//  3. Physics steps, as many as the accumulator holds (fixed 0.02 s each, at most
//     maxPhysicsStepsPerFrame; time beyond the cap is dropped). Each step:
//       starts, OnPhysicsStep of every behaviour, the systems' PhysicsStep (simulation), then
//       the systems' AfterPhysicsStep (trigger enter/exit and contact hooks).
//  4. Starts again, then OnFrame of every behaviour.
//  5. Resumed routines (every wait but EndOfFrame).
//  6. Due scheduled operations, by due time then scheduling order.
//  7. OnLateFrame of every behaviour (cameras follow what moved this frame).
//  8. Systems' Animate: animation evaluation and the inverse-kinematics hook OnIKPass.
//  9. Systems' Render (nothing headless).
// 10. Routines waiting for EndOfFrame.
// 11. Deferred destruction: OnDisable and OnDestroy, then the objects go and weak references
//     to them read absent.
// 12. Systems' EndFrame and the engine's end-of-frame hooks (the preference store commits),
//     then a requested scene change: the old scene is destroyed (its hooks run), the new one
//     awakens (OnCreate and OnEnable of every active object, in hierarchy order).
//
// Within each pass behaviours run in creation order. Switching an object on calls OnCreate
// (first time) and OnEnable at once; switching it off calls OnDisable and stops its routines.
namespace tf {
inline constexpr int kDefaultMaxPhysicsStepsPerFrame = 8;
inline constexpr float kDefaultMaximumDeltaTime = 1.0f / 3.0f;
}  // namespace tf
