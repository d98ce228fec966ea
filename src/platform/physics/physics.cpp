/*
 * Static front door to the physics world of the running engine's scene. Each query looks the world
 * up through ActiveWorld at the time of the call and forwards to it, so nothing is cached between
 * calls or scenes. The shorter Raycast forms fill in the project's defaults and end in the full
 * one.
 */
#include "platform/physics/physics.h"

#include "platform/core/engine.h"
#include "platform/core/project_settings.h"
#include "platform/physics/physics_world.h"

namespace tf {

// Settings are read at each call, so a changed value counts from the next query on.
LayerMask Physics::DefaultRaycastLayers() {
    return ProjectSettings::Current().defaultRaycastLayers;
}
bool Physics::QueriesHitTriggers() { return ProjectSettings::Current().queriesHitTriggers; }

PhysicsWorld* Physics::ActiveWorld() {
    Engine* e = Engine::Current();
    // Extension makes the world if the scene has none yet, so a null result means only that no
    // engine is current.
    return e ? &e->scene().Extension<PhysicsWorld>() : nullptr;
}

// Uses the scene it is given, not the active one, so an object can reach its own scene's world
// without a current engine.
PhysicsWorld& Physics::WorldOf(Scene& scene) { return scene.Extension<PhysicsWorld>(); }

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                      bool hitTriggers, RaycastHit& out) {
    PhysicsWorld* w = ActiveWorld();
    // Without a world the result is false and `out` keeps what it held, so callers must test the
    // result first.
    return w && w->Raycast(origin, direction, maxDistance, mask, hitTriggers, out);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& out,
                      float maxDistance) {
    // Raycast(o, d, hit) thus searches to infinity on the default layers.
    return Raycast(origin, direction, maxDistance, DefaultRaycastLayers(), QueriesHitTriggers(),
                   out);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                      RaycastHit& out) {
    return Raycast(origin, direction, maxDistance, mask, QueriesHitTriggers(), out);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction,
                                            float maxDistance, LayerMask mask, bool hitTriggers) {
    PhysicsWorld* w = ActiveWorld();
    return w ? w->RaycastAll(origin, direction, maxDistance, mask, hitTriggers)
             : std::vector<RaycastHit>{};
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, LayerMask mask) {
    PhysicsWorld* w = ActiveWorld();
    return w ? w->OverlapSphere(center, radius, mask) : std::vector<Collider*>{};
}

void Physics::OverlapSphere(const Vec3& center, float radius, LayerMask mask,
                            std::vector<Collider*>& out) {
    // The else branch clears `out`, so a reused vector does not keep the answer of an earlier
    // query.
    if (PhysicsWorld* w = ActiveWorld())
        w->OverlapSphere(center, radius, mask, out);
    else
        out.clear();
}

void Physics::OverlapSphereShared(const Vec3& center, float radius, LayerMask mask,
                                  std::vector<Collider*>& out, LayerMask layers) {
    if (PhysicsWorld* w = ActiveWorld())
        w->OverlapSphereShared(center, radius, mask, out, layers);
    else
        out.clear();
}

void Physics::VisitSphereSharedBackward(const Vec3& center, float radius, LayerMask mask,
                                        LayerMask layers, bool (*visit)(Collider*, void*),
                                        void* context) {
    // Without a world `visit` is never called.
    if (PhysicsWorld* w = ActiveWorld())
        w->VisitSphereSharedBackward(center, radius, mask, layers, visit, context);
}

}  // namespace tf
