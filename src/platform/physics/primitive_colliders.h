#pragma once
// The primitive colliders: box, sphere and capsule. Sizes are in the object's local units and
// scaled by the transform's scale (a sphere by the largest scale axis).
#include "platform/physics/collider.h"

namespace tf {

class BoxCollider : public Collider {
public:
    Vec3 center{0};  // local offset
    Vec3 size{1};    // full size along each local axis, >= 0

    Kind kind() const override { return Kind::Box; }
    Bounds bounds() const override;
    Vec3 ClosestPoint(const Vec3& p) const override;
    std::uint64_t ShapeSignature() const override;
    // World-space half extents (size × scale / 2).
    Vec3 WorldHalfExtents() const;

    static void Describe(TypeInfo<BoxCollider>& t) {
        t.Inherit<Collider>()
            .Field("center", &BoxCollider::center)
            .Field("size", &BoxCollider::size)
            .Range(0, kMaxWorldSize);
    }
};

class SphereCollider : public Collider {
public:
    Vec3 center{0};
    float radius = 0.5f;

    Kind kind() const override { return Kind::Sphere; }
    Bounds bounds() const override;
    Vec3 ClosestPoint(const Vec3& p) const override;
    std::uint64_t ShapeSignature() const override;
    float WorldRadius() const;

    static void Describe(TypeInfo<SphereCollider>& t) {
        t.Inherit<Collider>()
            .Field("center", &SphereCollider::center)
            .Field("radius", &SphereCollider::radius)
            .Range(0, kMaxWorldSize / 2);
    }
};

// A capsule: `height` is the full length including both caps (at least 2 × radius);
// `direction` 0, 1, 2 is the local X, Y or Z axis.
class CapsuleCollider : public Collider {
public:
    Vec3 center{0};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    Kind kind() const override { return Kind::Capsule; }
    Bounds bounds() const override;
    Vec3 ClosestPoint(const Vec3& p) const override;
    std::uint64_t ShapeSignature() const override;
    // The end points of the inner segment and the radius, in world space.
    void WorldSegment(Vec3& a, Vec3& b, float& r) const;

    static void Describe(TypeInfo<CapsuleCollider>& t) {
        t.Inherit<Collider>()
            .Field("center", &CapsuleCollider::center)
            .Field("radius", &CapsuleCollider::radius)
            .Field("height", &CapsuleCollider::height)
            .Field("direction", &CapsuleCollider::direction);
    }
};

// Closest point to p on the segment ab.
Vec3 ClosestPointOnSegment(const Vec3& a, const Vec3& b, const Vec3& p);
// A capsule as its core segment ab and radius r: its bounds, and the closest point of it to p
// (p itself when inside).
Bounds CapsuleBounds(const Vec3& a, const Vec3& b, float r);
Vec3 ClosestPointOnCapsule(const Vec3& a, const Vec3& b, float r, const Vec3& p);
// The same for a box (world centre, rotation, half extents) and a ball.
Vec3 ClosestPointOnBox(const Vec3& c, const Quat& rot, const Vec3& halfExtents, const Vec3& p);
Vec3 ClosestPointOnBall(const Vec3& c, float r, const Vec3& p);

}  // namespace tf
