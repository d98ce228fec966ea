#pragma once
// The physics part of the frame: each fixed step syncs transforms into Bullet, simulates, writes
// poses back, then (AfterPhysicsStep) raises trigger and contact hooks. Add it to the engine:
//   engine.AddSystem(std::make_unique<PhysicsSystem>());
#include "platform/core/engine.h"

namespace tf {

class DebugDrawSink;

class PhysicsSystem : public EngineSystem {
public:
    void PhysicsStep(Scene& scene, float dt) override;
    void AfterPhysicsStep(Scene& scene) override;
    void Render(Scene& scene) override;
    // A scene being replaced loses its objects without trigger-exit hooks.
    void OnSceneDeactivating(Scene& scene) override;

    // When set (and drawColliders is on), colliders are drawn every rendered frame.
    DebugDrawSink* debugSink = nullptr;
    bool drawColliders = false;
};

}  // namespace tf
