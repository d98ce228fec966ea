#pragma once
// Small value types of the physics module: bounds, friction material, force modes, ray hits and
// the contact report given to OnContact.
#include <vector>

#include "platform/core/math.h"
#include "platform/core/reflect.h"

namespace tf {

class Collider;
class SceneObject;
class Transform;

// An axis-aligned box in world units.
struct Bounds {
    Vec3 center{0};
    Vec3 extents{0};  // half the size, >= 0
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    static Bounds FromMinMax(const Vec3& mn, const Vec3& mx) {
        return {(mn + mx) * 0.5f, (mx - mn) * 0.5f};
    }
    bool Intersects(const Bounds& o) const;
    bool Contains(const Vec3& p) const;
    void Encapsulate(const Vec3& p);
};

// How the friction values of two touching colliders combine.
enum class FrictionCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

// Friction of a collider's surface. Static friction holds a resting body, dynamic friction
// slows a sliding one; both are >= 0 (1 is grippy, 0 is ice).
struct PhysicsMaterial {
    float staticFriction = 0.6f;
    float dynamicFriction = 0.6f;
    FrictionCombine frictionCombine = FrictionCombine::Average;
    float bounciness = 0;

    static void Describe(TypeInfo<PhysicsMaterial>& t) {
        t.Field("staticFriction", &PhysicsMaterial::staticFriction)
            .Field("dynamicFriction", &PhysicsMaterial::dynamicFriction)
            .Field("frictionCombine", &PhysicsMaterial::frictionCombine)
            .Field("bounciness", &PhysicsMaterial::bounciness);
    }
    // The friction of a pair: the larger combine rule of the two wins (Maximum > Multiply >
    // Minimum > Average), as the usual engine convention goes.
    static float Combine(float a, FrictionCombine ca, float b, FrictionCombine cb);
};

enum class ForceMode {
    Force = 0,          // newtons, mass-dependent, applied over the next step
    Acceleration = 1,   // units/s², mass-independent, applied over the next step
    Impulse = 2,        // newton-seconds, mass-dependent, at once
    VelocityChange = 3  // units/s, mass-independent, at once
};

// One ray-cast result.
struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;  // from the ray origin, world units
    Collider* collider = nullptr;
    SceneObject* object() const;
    Transform* transform() const;
    class PhysicsBody* body() const;  // the body the collider moves with, or nullptr
};

struct ContactPoint {
    Vec3 point{0};
    Vec3 normal{0};  // pointing from the other collider toward this one
    float separation = 0;
};

// What OnContact receives: the collider on the other side, where they touch and how fast
// they met.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    Collider* thisCollider = nullptr;  // the collider of the receiving object
    std::vector<ContactPoint> contacts;
    Vec3 relativeVelocity{0};     // other's velocity minus this one's, units/s
    SceneObject* object() const;  // the other collider's object
};

}  // namespace tf
