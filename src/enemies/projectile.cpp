/*
 * OnStart gives the body its velocity and schedules the removal; OnContact may end the flight
 * earlier and leaves the effect behind.
 */
#include "enemies/projectile.h"

#include "platform/core/scene.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_types.h"
#include "platform/render/particle_system.h"

namespace tf {

void Projectile::OnStart() {
    if (auto* body = GetComponent<PhysicsBody>()) body->SetVelocity(transform().forward() * speed);
    scene().Destroy(object(), lifetime);
}

void Projectile::OnContact(const Collision& c) {
    // Several contacts can arrive before the object is gone; only the first spawns an effect.
    if (hit_) return;
    hit_ = true;
    if (impactEffect) {
        // Without contact points the projectile's own position stands in.
        const Vec3 at = c.contacts.empty() ? transform().position() : c.contacts[0].point;
        SceneObject& fx = scene().Spawn(*impactEffect, at, Quat(1, 0, 0, 0));
        if (auto* p = fx.GetComponent<ParticleSystem>()) p->Play();
        scene().Destroy(fx, kEffectTime);
    }
    scene().Destroy(object());
}

}  // namespace tf
