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
    return CapsuleBounds(a, b, r);
}

Vec3 CharacterMover::ClosestPoint(const Vec3& p) const {
    Vec3 a, b;
    float r;
    WorldSegment(a, b, r);
    return ClosestPointOnCapsule(a, b, r, p);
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
    bool grounded = false;
    std::vector<std::pair<Collider*, RaycastHit>> touched;
    // Sweeps by `motion`, sliding along what it hits (up to four times). In a vertical pass a
    // walkable surface stops the move instead of letting the capsule slide down along it.
    auto sweep = [&](Vec3 remaining, bool vertical) {
        for (int iter = 0; iter < 4; ++iter) {
            const float len = glm::length(remaining);
            if (len < 1e-6f) return;
            const Vec3 dir = remaining / len;
            RaycastHit hit;
            if (!world->CapsuleCast(a + moved, b + moved, r, remaining, layer, this, hit)) {
                moved += remaining;
                return;
            }
            const float travel = std::max(0.0f, hit.distance - skinWidth);
            moved += dir * travel;
            touched.emplace_back(hit.collider, hit);
            const bool ground = hit.normal.y >= groundCos;
            if (ground && dir.y < 0) grounded = true;
            if (vertical && ground) return;
            remaining = dir * (len - travel);
            remaining -= hit.normal * std::min(0.0f, glm::dot(remaining, hit.normal));
        }
    };
    const Vec3 horizontal(displacement.x, 0, displacement.z);
    // Steps: lift by stepOffset, move across, then come down again (onto the step if there is
    // one). Only from the ground, so a jump or a fall never climbs.
    float lifted = 0;
    if (grounded_ && stepOffset > 0 && glm::length(horizontal) > 1e-6f) {
        sweep(Vec3(0, stepOffset, 0), true);
        lifted = moved.y;
    }
    sweep(horizontal, false);
    const bool wasGrounded = grounded;
    grounded = false;
    sweep(Vec3(0, displacement.y - lifted, 0), true);
    grounded = grounded || (wasGrounded && displacement.y >= 0);
    if (!grounded && displacement.y <= 0) {
        // The skin keeps the capsule just above the ground, out of reach of a small fall step:
        // probe a little further and settle onto what is there.
        RaycastHit hit;
        const float probe = skinWidth * 2 + 0.01f;
        if (world->CapsuleCast(a + moved, b + moved, r, Vec3(0, -probe, 0), layer, this, hit) &&
            hit.normal.y >= groundCos) {
            grounded = true;
            moved.y -= std::max(0.0f, hit.distance - skinWidth);
        }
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
