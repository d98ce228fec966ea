#pragma once
// Physics queries for game code, against the engine's active scene (Engine::Current()).
// Without an engine every query finds nothing.
#include <limits>
#include <type_traits>
#include <vector>

#include "platform/physics/physics_types.h"

namespace tf {

class Scene;
class PhysicsWorld;

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The project's default ray-cast layers (ProjectSettings::defaultRaycastLayers).
    static LayerMask DefaultRaycastLayers();
    // Whether queries see trigger volumes when the caller does not say.
    static bool QueriesHitTriggers();

    // The nearest hit of a ray from `origin` along `direction` (need not be normalised) within
    // maxDistance. Triggers are seen when hitTriggers is true.
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                        LayerMask mask, bool hitTriggers, RaycastHit& out);
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& out,
                        float maxDistance = kInfinity);
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                        LayerMask mask, RaycastHit& out);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                              float maxDistance, LayerMask mask, bool hitTriggers);
    // Colliders within `radius` of `center` (touching at the radius counts), triggers
    // included, in the order the colliders entered the world.
    static std::vector<class Collider*> OverlapSphere(const Vec3& center, float radius,
                                                      LayerMask mask = LayerMask::All());
    // The same into `out` (cleared first; left empty without an engine), allocating nothing
    // once `out` has room for the answer.
    static void OverlapSphere(const Vec3& center, float radius, LayerMask mask,
                              std::vector<class Collider*>& out);
    // The same answer from a list of the mask's colliders shared by every query of that mask
    // (PhysicsWorld::OverlapSphereShared): for many overlaps a step over a few layers.
    // With `layers`, only the answer's colliders on those layers.
    static void OverlapSphereShared(const Vec3& center, float radius, LayerMask mask,
                                    std::vector<class Collider*>& out,
                                    LayerMask layers = LayerMask::All());
    // The answer's colliders on `layers` from the last in world order to the first, each
    // handed to `visit(Collider*)` until it returns false (none without an engine).
    template <class Visit>
    static void VisitSphereSharedBackward(const Vec3& center, float radius, LayerMask mask,
                                          LayerMask layers, Visit&& visit) {
        using V = std::remove_reference_t<Visit>;
        VisitSphereSharedBackward(
            center, radius, mask, layers,
            [](class Collider* c, void* context) { return (*static_cast<V*>(context))(c); },
            const_cast<void*>(static_cast<const void*>(&visit)));
    }
    static void VisitSphereSharedBackward(const Vec3& center, float radius, LayerMask mask,
                                          LayerMask layers, bool (*visit)(class Collider*, void*),
                                          void* context);

    // The world of the active scene (created on first use), or nullptr without an engine.
    static PhysicsWorld* ActiveWorld();
    static PhysicsWorld& WorldOf(Scene& scene);
};

}  // namespace tf
