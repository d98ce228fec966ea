/*
 * Forwards the engine's scene callbacks to the scene's PhysicsWorld; only the step asks for it
 * through Extension, while the other callbacks look it up with FindExtension and do nothing on
 * null.
 */
#include "platform/physics/physics_system.h"

#include "platform/physics/physics_world.h"

namespace tf {

void PhysicsSystem::PhysicsStep(Scene& scene, float dt) {
    if (scene.isTemplateLibrary()) return;
    PhysicsWorld& w = scene.Extension<PhysicsWorld>();
    w.SyncToBullet(dt);
    w.Simulate(dt);
    w.SyncFromBullet();
}

void PhysicsSystem::AfterPhysicsStep(Scene& scene) {
    if (auto* w = scene.FindExtension<PhysicsWorld>()) w->DispatchEvents();
}

void PhysicsSystem::OnSceneDeactivating(Scene& scene) {
    if (auto* w = scene.FindExtension<PhysicsWorld>()) w->SetEventsEnabled(false);
}

void PhysicsSystem::Render(Scene& scene) {
    if (!drawColliders || !debugSink) return;
    if (auto* w = scene.FindExtension<PhysicsWorld>()) w->DebugDraw(*debugSink);
}

}  // namespace tf
