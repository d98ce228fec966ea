#pragma once
// Base of every collider. A collider takes part in the physics world while its object is
// active and the collider is enabled; switching it off (or destroying it) while it sits in a
// trigger volume raises the trigger-exit hooks at once.
//
// A collider on the same object as a PhysicsBody moves with that body; any other collider is
// static geometry that follows its transform (moved between physics steps).
#include <cstdint>
#include <initializer_list>

#include "platform/core/component.h"
#include "platform/physics/physics_types.h"

namespace tf {

class PhysicsBody;

class Collider : public Behaviour {
public:
    enum class Kind { Box, Sphere, Capsule, Mesh, Character };

    bool isTrigger = false;
    PhysicsMaterial material;

    virtual Kind kind() const = 0;
    // World-space axis-aligned bounds of the shape (computed from the transform now).
    virtual Bounds bounds() const = 0;
    // The closest point of the shape to `p` (p itself when inside). Used by overlaps.
    virtual Vec3 ClosestPoint(const Vec3& p) const = 0;

    // The body this collider moves with (same object), or nullptr.
    PhysicsBody* attachedBody() const;

    // A number that changes whenever a field deciding the shape changes; the world rebuilds
    // the shape when it sees a new value. It looks at colliders that move with a body and at
    // character colliders every step; a static collider is looked at when its transform
    // changed, so code that edits a static collider's shape fields calls ShapeChanged().
    virtual std::uint64_t ShapeSignature() const = 0;
    void ShapeChanged();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(TypeInfo<Collider>& t) {
        t.Field("isTrigger", &Collider::isTrigger).Field("material", &Collider::material);
    }

    // Creation order in the world; stable, used to order overlap results. 0 when not in a world.
    std::uint64_t worldOrder() const { return worldOrder_; }

private:
    friend class PhysicsWorld;
    std::uint64_t worldOrder_ = 0;
    void* entry_ = nullptr;  // the world's record
};

std::uint64_t HashFloats(std::initializer_list<float> values);

}  // namespace tf
