#pragma once
// The colliders of some layers, in world order, with their world shapes: what a sphere overlap
// over those layers looks at, listed once and shared by every overlap asked of the same layers
// (PhysicsWorld::OverlapSphereShared). A crowd scanning itself asks hundreds of overlaps a step;
// through the broadphase each one walks every object in its box, whatever its layer, and sorts
// the answer, while the list holds only the few colliders of the asked layers, already in order.
//
// The list is made again when a collider comes or goes, a Bullet object or shape is made anew,
// or any object changes layer; a collider whose transform moved is read again when it is next
// tested. Only the physics module's sources include this.
#include <cstdint>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world_impl.h"

namespace tf {

class LayerShapeList {
public:
    // The colliders on `layers` among those an overlap of `mask` gives (a body is in that
    // answer by its first collider's layer, so a part of the answer is not the answer of the
    // part's layers).
    LayerShapeList(LayerMask mask, LayerMask layers) : mask_(mask), layers_(layers) {}
    LayerMask mask() const { return mask_; }
    LayerMask layers() const { return layers_; }

    // The colliders of the list's layers whose shape reaches within `radius` of `center`, in
    // world order, into `out` (cleared first): the same rule as PhysicsWorld::OverlapSphere.
    void Overlap(const PhysicsWorld::Impl& world, const Vec3& center, float radius,
                 std::vector<Collider*>& out);

    // The same colliders from the last in world order to the first, each handed to `visit`
    // until it returns false: a question about the last few or any one of them costs what it
    // looks at, not the whole list.
    void VisitBackward(const PhysicsWorld::Impl& world, const Vec3& center, float radius,
                       ColliderVisit visit, void* context);

    // How many times the list was made: what tells a test that it is kept between queries.
    std::uint64_t builds() const { return builds_; }

private:
    struct Item {
        Collider* collider = nullptr;
        const Transform* transform = nullptr;
        const PhysicsWorld::Impl::Entry* entry = nullptr;
        std::uint64_t version = 0;  // the transform's world version the shape was read at
        Collider::Kind kind = Collider::Kind::Box;
        // Capsule or character: segment a-b and radius r. Ball: centre a, radius r. Box: centre
        // a, half extents b, rotation q. A mesh is tested through its Bullet object.
        Vec3 a{0}, b{0};
        float r = 0;
        Quat q{1, 0, 0, 0};
        // A ball holding the whole shape, so most colliders are told in or out by one distance:
        // only those near the query's edge get the exact test (none for a mesh).
        Vec3 middle{0};
        float bound = -1;
    };

    void Build(const PhysicsWorld::Impl& world);
    void Refresh(const PhysicsWorld::Impl& world);  // made again if its colliders changed
    static void Read(Item& item);
    static bool Within(const Item& item, const Vec3& center, float radius);

    LayerMask mask_;
    LayerMask layers_;
    std::uint64_t membership_ = 0;    // the world's membership count when the list was made
    std::uint64_t layerChanges_ = 0;  // SceneObject::LayerChanges() then
    std::uint64_t builds_ = 0;
    std::vector<Item> items_;
};

}  // namespace tf
