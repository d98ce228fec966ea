#pragma once
// A physics body: makes the colliders on its object move under forces, gravity and contacts.
//
// Integration per fixed step dt (0.02 s by default), in this order:
//   v += (accumulated force / mass + accumulated acceleration + gravity) × dt
//   v *= 1 / (1 + drag × dt)               (angular velocity likewise with angularDrag)
//   contacts are solved, then position += v × dt.
// Impulses and velocity changes act at once. Forces added between steps are used by the next
// step and then cleared. A body that appears mid-frame (a spawned shell) is simulated from the
// next physics step on.
#include "platform/core/component.h"
#include "platform/physics/physics_types.h"

namespace tf {

class PhysicsBody : public Behaviour {
public:
    float mass = 1;  // kg, > 0 (smaller values are raised to 1e-4)
    float drag = 0;  // 1/s, >= 0
    float angularDrag = 0.05f;
    bool isKinematic = false;  // moved only by its transform; pushes others, is never pushed
    bool useGravity = true;
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;

    // World-space velocity in units/s and angular velocity in radians/s.
    const Vec3& velocity() const { return velocity_; }
    void SetVelocity(const Vec3& v) { velocity_ = v; }
    const Vec3& angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(const Vec3& w) { angularVelocity_ = w; }
    // Freezes every rotation axis at once (the usual set-up of a character body).
    void SetFreezeRotation(bool on) { freezeRotationX = freezeRotationY = freezeRotationZ = on; }

    // Pose of the body = pose of its object's transform.
    Vec3 position() const;
    Quat rotation() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& r);

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
    // Torque in N·m (world axes) or, for AddRelativeTorque, local axes. Modes as for forces.
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);

    // Force and torque waiting for the next step (cleared by it).
    const Vec3& pendingForce() const { return force_; }
    const Vec3& pendingTorque() const { return torque_; }
    // Diagonal inertia (kg·m² about the local axes), from the colliders' shapes; (1,1,1)
    // until the body entered the world.
    const Vec3& inertia() const { return inertia_; }

    float effectiveMass() const { return mass > 1e-4f ? mass : 1e-4f; }

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeInfo<PhysicsBody>& t) {
        t.Field("mass", &PhysicsBody::mass)
            .Field("drag", &PhysicsBody::drag)
            .Field("angularDrag", &PhysicsBody::angularDrag)
            .Field("isKinematic", &PhysicsBody::isKinematic)
            .Field("useGravity", &PhysicsBody::useGravity)
            .Field("freezeRotationX", &PhysicsBody::freezeRotationX)
            .Field("freezeRotationY", &PhysicsBody::freezeRotationY)
            .Field("freezeRotationZ", &PhysicsBody::freezeRotationZ)
            .Field("velocity", &PhysicsBody::velocity_)
            .Field("angularVelocity", &PhysicsBody::angularVelocity_);
    }

private:
    friend class PhysicsWorld;
    Vec3 velocity_{0};
    Vec3 angularVelocity_{0};
    Vec3 force_{0};   // accumulated as acceleration × mass
    Vec3 torque_{0};  // accumulated, world axes
    Vec3 inertia_{1};
    std::uint64_t worldOrder_ = 0;  // its key in the physics world's bodies (0: none yet)
};

}  // namespace tf
