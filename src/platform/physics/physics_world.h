#pragma once
// The physics world of one scene (Scene::Extension<PhysicsWorld>()), on Bullet. Colliders and
// bodies register themselves when switched on; the PhysicsSystem steps the world.
//
// What collides: the project's collision matrix (ProjectSettings::Collides) decides between the
// layers of the two objects. Trigger volumes and contacts need at least one moving side (a
// physics body or a character mover): two static colliders never report each other.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/debug_draw_sink.h"
#include "platform/physics/physics_types.h"

namespace tf {

class Scene;
class Collider;
// Handed each collider of a query in turn with the caller's context; false stops the query.
using ColliderVisit = bool (*)(Collider*, void* context);
class PhysicsBody;
class CharacterMover;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec3 gravity{0, -9.81f, 0};

    // ---- Queries. They see poses as of the last physics step (or SyncTransforms).
    // maxDistance may be +infinity. Hits beyond maxDistance are not reported.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                 bool hitTriggers, RaycastHit& out);
    // Every hit along the ray, nearest first (one per collider).
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                       LayerMask mask, bool hitTriggers);
    // Colliders whose shape reaches within `radius` of `center` (touching at exactly the radius
    // counts). Trigger volumes are included. Returned in the order the colliders entered the
    // world (their creation/enable order), so results are reproducible.
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, LayerMask mask);
    // The same into `out` (cleared first): once `out` has grown to the largest answer, a query
    // allocates nothing, so code that scans every few frames keeps one buffer.
    void OverlapSphere(const Vec3& center, float radius, LayerMask mask,
                       std::vector<Collider*>& out);
    // The same answer for code that asks many overlaps of the same few layers (every soldier
    // scanning the crowd): the colliders of the `mask` layers are listed once with their world
    // shapes, kept until a collider comes, goes or is rebuilt or an object changes layer, and
    // each query tests that list instead of walking the broadphase. Each collider is taken
    // where its transform is now (the broadphase holds the last step's pose, so the two differ
    // only for a collider moved since by more than its margin at the edge of the radius). Every
    // collider of those layers is tested each time: keep the terrain's and the statics' layers
    // out of `mask`.
    // With `layers`, only the answer's colliders on those layers (a list of their own).
    void OverlapSphereShared(const Vec3& center, float radius, LayerMask mask,
                             std::vector<Collider*>& out, LayerMask layers = LayerMask::All());
    // The colliders on `layers` that OverlapSphereShared would give, from the last in world
    // order to the first, each handed to `visit` until it returns false: the last one, or any
    // one of a kind, without listing them all.
    void VisitSphereSharedBackward(const Vec3& center, float radius, LayerMask mask,
                                   LayerMask layers, ColliderVisit visit, void* context);
    // How many times the shared list of `mask` was made (0 before its first query).
    std::uint64_t sharedListBuilds(LayerMask mask) const;
    // Sweeps a capsule (segment a-b, radius r) by `motion`; the first blocking hit that is not
    // `ignore`, not a trigger and collides with `layer`. false when nothing is in the way.
    bool CapsuleCast(const Vec3& a, const Vec3& b, float r, const Vec3& motion, int layer,
                     const Collider* ignore, RaycastHit& out);

    // ---- Stepping (driven by PhysicsSystem).
    // Brings moved transforms and changed collider fields into the simulation. The step does it
    // by itself; call it when queries must see objects moved since the last physics step.
    void SyncTransforms();
    void SyncToBullet(float dt);
    // Brings one collider's pose into the simulation now (the mover does it after each move).
    void SyncCollider(Collider& c);  // SyncTransforms, then forces, gravity and drag for dt
    void Simulate(float dt);         // one fixed step
    void SyncFromBullet();           // poses and velocities back into the scene
    void DispatchEvents();           // trigger enter/exit and contact begin hooks
    // Off while a scene is being torn down: its objects go without trigger-exit hooks.
    void SetEventsEnabled(bool on);

    // ---- Registration (colliders and bodies call these).
    void Add(Collider& c);
    void Remove(Collider& c);
    // A collider's shape fields (size, centre, radius...) were edited: rebuild it at the next
    // step. Moves, scaling, layer and trigger changes are seen without this.
    void ShapeChanged(Collider& c);
    void BodyChanged(PhysicsBody& b);  // a body appeared or went: rebuild its object's colliders
    void MoverTouched(CharacterMover& m, Collider& other, const Vec3& point, const Vec3& normal);

    // Draws every collider (triggers in green, bodies in orange, static in grey).
    void DebugDraw(DebugDrawSink& sink) const;

    std::size_t colliderCount() const;
    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace tf
