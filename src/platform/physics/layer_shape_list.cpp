/*
 * Answers sphere overlap queries for a set of layers from a flat list of colliders with their
 * world-space shapes cached. Both queries first call Refresh, which rebuilds the list when world
 * membership or object layers have changed. They then walk every item, re-read those whose
 * transform version differs and test them with Within. Overlap gives its answers in world order,
 * while VisitBackward goes the other way and can stop early.
 */
#include "platform/physics/layer_shape_list.h"

#include "platform/core/scene_object.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/primitive_colliders.h"

namespace tf {

void LayerShapeList::Build(const PhysicsWorld::Impl& world) {
    items_.clear();
    // The entries are kept by world order, which is the order answers are given in.
    for (const auto& [order, e] : world.entries) {
        Collider& c = *e->collider;
        // The queries do not repeat these tests, so a change in their outcome is noticed only
        // through the two counters stored below.
        if (!layers_.Contains(c.object().layer()) || !world.InBroadphase(*e, mask_)) continue;
        Item item;
        item.collider = &c;
        item.transform = &c.transform();
        item.entry = e.get();
        item.kind = c.kind();
        Read(item);
        items_.push_back(item);
    }
    membership_ = world.membership;
    layerChanges_ = SceneObject::LayerChanges();
    ++builds_;
}

// Fills the cached pose; what a, b, r and q mean depends on the kind. A box uses a as its centre
// and b as half extents, while a capsule uses them as its segment's ends.
void LayerShapeList::Read(Item& item) {
    const Transform& t = *item.transform;
    item.version = t.worldVersion();
    switch (item.kind) {
        case Collider::Kind::Box: {
            const auto& box = static_cast<const BoxCollider&>(*item.collider);
            item.a = t.TransformPoint(box.center);
            item.b = box.WorldHalfExtents();
            item.q = t.rotation();
            item.middle = item.a;
            // `bound` is the radius of a ball around `middle` that encloses the shape: half
            // extents (1,2,2) give 3.
            item.bound = glm::length(item.b);
            break;
        }
        case Collider::Kind::Sphere: {
            const auto& ball = static_cast<const SphereCollider&>(*item.collider);
            item.a = t.TransformPoint(ball.center);
            item.r = ball.WorldRadius();
            item.middle = item.a;
            item.bound = item.r;
            break;
        }
        case Collider::Kind::Capsule:
        case Collider::Kind::Character:
            if (item.kind == Collider::Kind::Capsule)
                static_cast<const CapsuleCollider&>(*item.collider)
                    .WorldSegment(item.a, item.b, item.r);
            else
                static_cast<const CharacterMover&>(*item.collider)
                    .WorldSegment(item.a, item.b, item.r);
            item.middle = (item.a + item.b) * 0.5f;
            // Half the segment plus one cap: ends 1 apart with radius 0.5 give 1.
            item.bound = glm::length(item.b - item.a) * 0.5f + item.r;
            break;
        case Collider::Kind::Mesh:
            break;  // its Bullet object holds the pose
    }
}

bool LayerShapeList::Within(const Item& item, const Vec3& center, float radius) {
    // The same tolerances as the broadphase overlap, so both give one answer.
    const float pad = radius + 1e-4f;
    const float limit = (radius + 1e-5f) * (radius + 1e-5f);
    // Far enough from the edge that rounding cannot put a collider on the other side of it.
    constexpr float kClear = 1e-3f;
    // Two cheap tests on the enclosing ball settle clear cases. With radius 5 and bound 1, a
    // middle beyond 6.001 is out and one within 3.999 is in; only the band between needs the exact
    // distance. A negative bound skips both tests.
    if (item.bound >= 0) {
        const Vec3 d = item.middle - center;
        const float d2 = glm::dot(d, d);
        const float outer = radius + item.bound + kClear;
        if (d2 > outer * outer) return false;  // all of it beyond the radius
        const float inner = radius - item.bound - kClear;
        // Without the sign check, a shape larger than the query could pass wrongly: radius 1 and
        // bound 3 give about -2.001, whose square is positive.
        if (inner > 0 && d2 <= inner * inner) return true;  // all of it within
    }
    Vec3 q = center;
    switch (item.kind) {
        case Collider::Kind::Box:
            q = ClosestPointOnBox(item.a, item.q, item.b, center);
            break;
        case Collider::Kind::Sphere:
            q = ClosestPointOnBall(item.a, item.r, center);
            break;
        case Collider::Kind::Capsule:
        case Collider::Kind::Character:
            q = ClosestPointOnCapsule(item.a, item.b, item.r, center);
            break;
        case Collider::Kind::Mesh:
            return PhysicsWorld::Impl::MeshDistance2(*item.entry, center, pad) <= limit;
    }
    // A centre inside the shape is its own closest point, so the distance is 0 and even a zero
    // radius matches.
    return glm::dot(q - center, q - center) <= limit;
}

void LayerShapeList::Refresh(const PhysicsWorld::Impl& world) {
    if (membership_ != world.membership || layerChanges_ != SceneObject::LayerChanges())
        Build(world);
}

void LayerShapeList::Overlap(const PhysicsWorld::Impl& world, const Vec3& center, float radius,
                             std::vector<Collider*>& out) {
    out.clear();
    // Written as a negation so that NaN is refused along with negative radii; `out` is already
    // empty by then.
    if (!(radius >= 0)) return;
    Refresh(world);
    for (Item& item : items_) {
        // Poses are re-read only when a query finds them stale, so movement between queries costs
        // nothing here.
        if (item.transform->worldVersion() != item.version) Read(item);
        if (Within(item, center, radius)) out.push_back(item.collider);
    }
}

void LayerShapeList::VisitBackward(const PhysicsWorld::Impl& world, const Vec3& center,
                                   float radius, ColliderVisit visit, void* context) {
    if (!(radius >= 0)) return;
    Refresh(world);
    // The callback runs in the middle of this walk, so it must not cause a rebuild by querying
    // this list again after a membership or layer change. If it moves a collider not yet reached,
    // the version check picks up the new pose.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        Item& item = *it;
        if (item.transform->worldVersion() != item.version) Read(item);
        if (Within(item, center, radius) && !visit(item.collider, context)) return;
    }
}

}  // namespace tf
