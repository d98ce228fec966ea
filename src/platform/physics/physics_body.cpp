/*
 * Collects the pushes a body receives and tells the physics world when the body comes or goes.
 * Lasting forces and torques add up in force_ and torque_ for the step, while impulses and
 * velocity changes alter the velocities at once. The pose is kept in the transform alone.
 */
#include "platform/physics/physics_body.h"

#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"

namespace tf {

Vec3 PhysicsBody::position() const { return transform().position(); }
Quat PhysicsBody::rotation() const { return transform().rotation(); }
void PhysicsBody::SetPosition(const Vec3& p) { transform().SetPosition(p); }
void PhysicsBody::SetRotation(const Quat& r) { transform().SetRotation(r); }

void PhysicsBody::AddForce(const Vec3& f, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            force_ += f;
            break;
        case ForceMode::Acceleration:
            // Stored as a force: 3 units/s² on mass 2 adds 6, which the step divides by the mass
            // again.
            force_ += f * effectiveMass();
            break;
        case ForceMode::Impulse:
            velocity_ += f / effectiveMass();
            break;
        case ForceMode::VelocityChange:
            velocity_ += f;
            break;
    }
}

void PhysicsBody::AddRelativeForce(const Vec3& f, ForceMode mode) {
    AddForce(rotation() * f, mode);
}

void PhysicsBody::AddTorque(const Vec3& t, ForceMode mode) {
    const Quat r = rotation();
    switch (mode) {
        case ForceMode::Force:
            torque_ += t;
            break;
        case ForceMode::Acceleration:
            // The inertia is diagonal only in local axes, so the vector is turned into them,
            // scaled, and turned back.
            torque_ += r * (inertia_ * (glm::inverse(r) * t));
            break;
        case ForceMode::Impulse:
            angularVelocity_ += r * ((glm::inverse(r) * t) / inertia_);
            break;
        case ForceMode::VelocityChange:
            angularVelocity_ += t;
            break;
    }
}

void PhysicsBody::AddRelativeTorque(const Vec3& t, ForceMode mode) {
    AddTorque(rotation() * t, mode);
}

void PhysicsBody::OnEnable() {
    if (!scene().isTemplateLibrary()) Physics::WorldOf(scene()).BodyChanged(*this);
}
void PhysicsBody::OnDisable() {
    // Only looks for a world, as creating one just to report a leaving body would be pointless.
    if (auto* w = scene().FindExtension<PhysicsWorld>()) w->BodyChanged(*this);
}

}  // namespace tf
