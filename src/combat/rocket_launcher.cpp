#include "combat/rocket_launcher.h"

#include "combat/handle_shooting.h"
#include "core/mission_outcome.h"
#include "core/sound_effects_helper.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_body.h"
#include "platform/render/camera.h"
#include "platform/services/minimap_marker.h"
#include "player/state_manager.h"

namespace tf {

namespace {

// The tank and air-defence layout: the target under a parent whose child 0 is the wreck.
void WreckTarget(SceneObject& struck, bool tank) {
    MissionOutcome::TankDestroyed(struck);
    MinimapMarker::RemoveMarker(struck);
    Transform* parent = struck.transform().parent();
    Transform* wreck = parent ? parent->GetChild(0) : nullptr;
    if (wreck && &wreck->object() != &struck) {
        wreck->object().SetActive(true);
        if (!tank) wreck->SetParent(nullptr);
    }
    if (tank) {
        Transform* turret = struck.transform().GetChild(1);
        Transform* gun = turret ? turret->GetChild(0) : nullptr;
        if (gun && gun->object().name() == "DestroyedGun") {
            gun->object().SetActive(true);
            gun->SetParent(nullptr);
        }
    }
    struck.scene().Destroy(struck);
}

}  // namespace

// Upright (the world's up kept), toward the view point; without a camera along its velocity.
void RocketLauncher::AimAtView() {
    if (Camera* cam = Camera::main()) {
        transform().LookAt(cam->ViewportToWorldPoint(Vec3(0.5f, 0.5f, kAimDistance)));
    } else if (auto* body = GetComponent<PhysicsBody>()) {
        const Vec3 v = body->velocity();
        if (glm::dot(v, v) > 1e-6f) transform().SetRotation(LookRotation(v));
    }
}

void RocketLauncher::OnStart() {
    AimAtView();
    scene().Destroy(object(), kLifetime);
}

// The rocket keeps its speed and flies where it faces, so it follows the view as the camera
// turns: the view point it steers toward moves with the camera.
void RocketLauncher::OnFrame() {
    if (exploded_) return;
    AimAtView();
    if (auto* body = GetComponent<PhysicsBody>()) {
        const float speed = glm::length(body->velocity());
        if (speed > 1e-3f) body->SetVelocity(transform().forward() * speed);
    }
}

// The player's own colliders never set a rocket off: it leaves the launcher beside them. Nor
// does a body: the rocket flies on through where the soldier fell.
bool RocketLauncher::IgnoredObject(const SceneObject& o) const {
    if (o.layer() == HandleShooting::kDeadBodyLayer) return true;
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (t->object().layer() == StateManager::kPlayerLayer) return true;
    return false;
}

void RocketLauncher::OnContact(const Collision& c) {
    if (!c.collider) return;
    SceneObject& other = c.collider->object();
    if (other.CompareTag("Tank") || IgnoredObject(other)) return;
    Impact(other);
}

void RocketLauncher::OnTriggerEnter(Collider& other) {
    if (IgnoredObject(other.object())) return;
    Impact(other.object());
}

void RocketLauncher::Impact(SceneObject& struck) {
    if (exploded_) return;  // one rocket, one blast: later contacts of the same step do nothing
    PlaySound();
    KillAtRange(struck);
}

void RocketLauncher::PlaySound() {
    if (!OnlyOnceSound) return;
    if (SoundEffectsHelper::Instance)
        SoundEffectsHelper::Instance->MakeSound(SoundEffectsHelper::Instance->RPGBlast);
    OnlyOnceSound = false;
}

void RocketLauncher::KillAtRange(SceneObject& struck) {
    exploded_ = true;
    const Vec3 at = transform().position();
    if (HandleShooting* s = HandleShooting::Instance.get())
        s->BlastAt(BlastKind::Rocket, at, kKillRadius, &struck);
    if (struck.CompareTag("Tank"))
        WreckTarget(struck, true);
    else if (struck.CompareTag("Sam"))
        WreckTarget(struck, false);
    scene().Destroy(object());
    Schedule("BoolTrue", 1);
}

}  // namespace tf
