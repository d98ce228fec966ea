#include "platform/physics/character_mover.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/primitive_colliders.h"

namespace tf {

void CharacterMover::WorldSegment(Vec3& a, Vec3& b, float& r) const {
    const Transform& t = transform();
    const Vec3 s = glm::abs(t.lossyScale());
    r = std::abs(radius) * std::max(s.x, s.z);
    const float half = std::max(0.0f, std::abs(height) * s.y * 0.5f - r);
    const Vec3 c = t.TransformPoint(center);
    // The capsule stays upright whatever the object's rotation.
    a = c - Vec3(0, half, 0);
    b = c + Vec3(0, half, 0);
}

Bounds CharacterMover::bounds() const {
    Vec3 a, b;
    float r;
    WorldSegment(a, b, r);
    return Bounds::FromMinMax(glm::min(a, b) - Vec3(r), glm::max(a, b) + Vec3(r));
}

Vec3 CharacterMover::ClosestPoint(const Vec3& p) const {
    Vec3 a, b;
    float r;
    WorldSegment(a, b, r);
    const Vec3 q = ClosestPointOnSegment(a, b, p);
    const Vec3 d = p - q;
    const float len = glm::length(d);
    return len <= r ? p : q + d * (r / len);
}

std::uint64_t CharacterMover::ShapeSignature() const {
    const Vec3 s = transform().lossyScale();
    return HashFloats({center.x, center.y, center.z, radius, height, s.x, s.y, s.z, 7.0f});
}

Vec3 CharacterMover::Move(const Vec3& displacement) {
    PhysicsWorld* world = scene().FindExtension<PhysicsWorld>();
    if (!world || !isActiveAndEnabled()) return Vec3(0);
    Vec3 a, b;
    float r;
    WorldSegment(a, b, r);
    const float groundCos = std::cos(slopeLimit * kDeg2Rad);
    const int layer = object().layer();
    Vec3 moved(0);
    Vec3 remaining = displacement;
    bool grounded = false;
    std::vector<std::pair<Collider*, RaycastHit>> touched;
    for (int iter = 0; iter < 4; ++iter) {
        const float len = glm::length(remaining);
        if (len < 1e-6f) break;
        const Vec3 dir = remaining / len;
        RaycastHit hit;
        if (!world->CapsuleCast(a + moved, b + moved, r, remaining, layer, this, hit)) {
            moved += remaining;
            break;
        }
        const float travel = std::max(0.0f, hit.distance - skinWidth);
        moved += dir * travel;
        touched.emplace_back(hit.collider, hit);
        if (hit.normal.y >= groundCos) grounded = true;
        // Slide: what is left of the move, minus the part into the surface.
        remaining = dir * (len - travel);
        remaining -= hit.normal * std::min(0.0f, glm::dot(remaining, hit.normal));
        if (hit.normal.y >= groundCos && displacement.y <= 0)
            remaining.y = std::max(remaining.y, 0.0f);
    }
    transform().SetPosition(transform().position() + moved);
    world->SyncCollider(*this);  // other movers and queries see it where it now is
    grounded_ = grounded;
    const float dt = Time::deltaTime();
    velocity_ = dt > 0 ? moved / dt : Vec3(0);
    // Contact hooks for touches that began with this move.
    std::vector<Collider*> now;
    for (auto& [c, hit] : touched) {
        if (std::find(now.begin(), now.end(), c) != now.end()) continue;
        now.push_back(c);
        if (std::find(touching_.begin(), touching_.end(), c) == touching_.end())
            world->MoverTouched(*this, *c, hit.point, hit.normal);
    }
    touching_ = std::move(now);
    return moved;
}

bool CharacterMover::SimpleMove(const Vec3& velocity) {
    const float dt = Time::deltaTime();
    if (grounded_) fallSpeed_ = 0;
    PhysicsWorld* world = scene().FindExtension<PhysicsWorld>();
    fallSpeed_ += (world ? world->gravity.y : -9.81f) * dt;
    Move(Vec3(velocity.x * dt, fallSpeed_ * dt, velocity.z * dt));
    return grounded_;
}

}  // namespace tf
