/*
 * Box tests, the friction rule for a pair, and accessors that turn a hit's collider into its
 * object, transform or body, giving nullptr when no collider is set.
 */
#include "platform/physics/physics_types.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"

namespace tf {

bool Bounds::Intersects(const Bounds& o) const {
    const Vec3 d = glm::abs(center - o.center);
    const Vec3 e = extents + o.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

bool Bounds::Contains(const Vec3& p) const {
    const Vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

// Grows from the present box, so a default Bounds keeps the origin inside: adding (2, 0, 0) gives
// center (1, 0, 0) and extents (1, 0, 0).
void Bounds::Encapsulate(const Vec3& p) {
    *this = FromMinMax(glm::min(min(), p), glm::max(max(), p));
}

float PhysicsMaterial::Combine(float a, FrictionCombine ca, float b, FrictionCombine cb) {
    // Relies on the enum values rising with priority: 0.6 Average against 0.5 Multiply picks
    // Multiply and gives 0.3.
    switch (std::max(ca, cb)) {
        case FrictionCombine::Minimum:
            return std::min(a, b);
        case FrictionCombine::Multiply:
            return a * b;
        case FrictionCombine::Maximum:
            return std::max(a, b);
        case FrictionCombine::Average:
        default:
            return (a + b) * 0.5f;
    }
}

SceneObject* RaycastHit::object() const { return collider ? &collider->object() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }
PhysicsBody* RaycastHit::body() const { return collider ? collider->attachedBody() : nullptr; }
SceneObject* Collision::object() const { return collider ? &collider->object() : nullptr; }

}  // namespace tf
