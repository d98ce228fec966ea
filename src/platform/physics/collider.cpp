/*
 * Connects colliders to their scene's physics world and supplies the geometry of boxes, spheres
 * and capsules. Each shape converts its local fields and transform to world space on every call,
 * so bounds and closest points follow the current pose without a cache. The closest-point
 * functions take plain world-space values, which lets CharacterMover and LayerShapeList share
 * them. Shape signatures hash the local fields with the world scale, so that a changed shape can
 * be told from one that only moved.
 */
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/primitive_colliders.h"

namespace tf {

std::uint64_t HashFloats(std::initializer_list<float> values) {
    // FNV-1a over the bit patterns, a float at a time: it runs for every collider that moved
    // in a step, and a byte at a time was four dependent multiplies per float. Signatures are
    // only compared within a run.
    std::uint64_t h = 1469598103934665603ull;
    for (float f : values) {
        std::uint32_t bits;
        // Bits are hashed, not values, so 0.0f and -0.0f differ although they compare equal.
        std::memcpy(&bits, &f, sizeof bits);
        h ^= bits;
        h *= 1099511628211ull;
    }
    return h;
}

PhysicsBody* Collider::attachedBody() const {
    PhysicsBody* b = GetComponent<PhysicsBody>();
    // A disabled body counts as none.
    return b && b->enabled() ? b : nullptr;
}

void Collider::ShapeChanged() {
    if (auto* w = scene().FindExtension<PhysicsWorld>()) w->ShapeChanged(*this);
}

void Collider::OnEnable() {
    // Objects in a template library never join a physics world.
    if (scene().isTemplateLibrary()) return;
    Physics::WorldOf(scene()).Add(*this);
}
void Collider::OnDisable() {
    if (auto* w = scene().FindExtension<PhysicsWorld>()) w->Remove(*this);
}
void Collider::OnDestroy() {
    if (auto* w = scene().FindExtension<PhysicsWorld>()) w->Remove(*this);
}

// ---------------------------------------------------------------- primitives

namespace {
Vec3 AbsScale(const Transform& t) { return glm::abs(t.lossyScale()); }
float MaxComponent(const Vec3& v) { return std::max(v.x, std::max(v.y, v.z)); }
}  // namespace

Vec3 ClosestPointOnSegment(const Vec3& a, const Vec3& b, const Vec3& p) {
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A capsule no taller than its two caps has both ends at one point; this avoids dividing by
    // zero.
    if (len2 <= 1e-12f) return a;
    // The clamp keeps the result between the ends: for a = (0,0,0), b = (4,0,0), p = (6,1,0), 24 /
    // 16 = 1.5 becomes 1, which gives b.
    const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

Bounds CapsuleBounds(const Vec3& a, const Vec3& b, float r) {
    return Bounds::FromMinMax(glm::min(a, b) - Vec3(r), glm::max(a, b) + Vec3(r));
}

Vec3 ClosestPointOnCapsule(const Vec3& a, const Vec3& b, float r, const Vec3& p) {
    const Vec3 q = ClosestPointOnSegment(a, b, p);
    const Vec3 d = p - q;
    const float len = glm::length(d);
    // Past the first case len exceeds r, which is not negative, so the division is never by zero.
    return len <= r ? p : q + d * (r / len);
}

Vec3 BoxCollider::WorldHalfExtents() const { return glm::abs(size) * AbsScale(transform()) * 0.5f; }

Bounds BoxCollider::bounds() const {
    const Transform& t = transform();
    const Vec3 c = t.TransformPoint(center);
    const Vec3 he = WorldHalfExtents();
    // The columns are the box's axes in world space. Summing their absolute values, each times its
    // half extent, gives the extents of the enclosing upright box: (2,1,1) turned 90 degrees about
    // y gives (1,1,2).
    const glm::mat3 r = glm::mat3_cast(t.rotation());
    Vec3 e(0);
    for (int i = 0; i < 3; ++i) e += glm::abs(r[i]) * he[i];
    return {c, e};
}

// Clamps in the box's own frame, where its faces are axis-aligned, then rotates back. `he` must
// not be negative, or the clamp's limits would cross; WorldHalfExtents ensures that with absolute
// values.
Vec3 ClosestPointOnBox(const Vec3& c, const Quat& rot, const Vec3& he, const Vec3& p) {
    const Vec3 local = glm::inverse(rot) * (p - c);
    return c + rot * glm::clamp(local, -he, he);
}

Vec3 BoxCollider::ClosestPoint(const Vec3& p) const {
    const Transform& t = transform();
    return ClosestPointOnBox(t.TransformPoint(center), t.rotation(), WorldHalfExtents(), p);
}

std::uint64_t BoxCollider::ShapeSignature() const {
    // Position and rotation stay out because they place the shape without changing it; scale
    // resizes it.
    const Vec3 s = transform().lossyScale();
    return HashFloats({center.x, center.y, center.z, size.x, size.y, size.z, s.x, s.y, s.z});
}

float SphereCollider::WorldRadius() const {
    // Uneven scale keeps the ball round by using the largest axis: radius 0.5 at scale (1,2,3)
    // becomes 1.5.
    return std::abs(radius) * MaxComponent(AbsScale(transform()));
}

Bounds SphereCollider::bounds() const {
    const float r = WorldRadius();
    return {transform().TransformPoint(center), Vec3(r)};
}

Vec3 ClosestPointOnBall(const Vec3& c, float r, const Vec3& p) {
    const Vec3 d = p - c;
    const float len = glm::length(d);
    if (len <= r) return p;
    return c + d * (r / len);
}

Vec3 SphereCollider::ClosestPoint(const Vec3& p) const {
    return ClosestPointOnBall(transform().TransformPoint(center), WorldRadius(), p);
}

std::uint64_t SphereCollider::ShapeSignature() const {
    const Vec3 s = transform().lossyScale();
    return HashFloats({center.x, center.y, center.z, radius, s.x, s.y, s.z, -1.0f});
}

void CapsuleCollider::WorldSegment(Vec3& a, Vec3& b, float& r) const {
    const Transform& t = transform();
    const Vec3 s = AbsScale(t);
    // 0, 1 and 2 choose x, y and z; other values go to the nearest of these, keeping the indexing
    // in range.
    const int axisIndex = std::clamp(direction, 0, 2);
    float other = 0;
    for (int i = 0; i < 3; ++i)
        if (i != axisIndex) other = std::max(other, s[i]);
    r = std::abs(radius) * other;
    // Half the distance between the cap centres, not half the full height: height 2 and radius 0.5
    // at scale 1 give 0.5. When the caps alone exceed the height it is 0 and the capsule becomes a
    // ball.
    const float half = std::max(0.0f, std::abs(height) * s[axisIndex] * 0.5f - r);
    Vec3 ax(0);
    ax[axisIndex] = 1;
    const Vec3 c = t.TransformPoint(center);
    const Vec3 dir = t.rotation() * ax;
    a = c - dir * half;
    b = c + dir * half;
}

Bounds CapsuleCollider::bounds() const {
    Vec3 a, b;
    float r;
    WorldSegment(a, b, r);
    return CapsuleBounds(a, b, r);
}

Vec3 CapsuleCollider::ClosestPoint(const Vec3& p) const {
    Vec3 a, b;
    float r;
    WorldSegment(a, b, r);
    return ClosestPointOnCapsule(a, b, r, p);
}

std::uint64_t CapsuleCollider::ShapeSignature() const {
    const Vec3 s = transform().lossyScale();
    return HashFloats({center.x, center.y, center.z, radius, height, static_cast<float>(direction),
                       s.x, s.y, s.z});
}

}  // namespace tf
