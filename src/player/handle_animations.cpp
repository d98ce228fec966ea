/*
 * Feeds the hub's flags and stick values to the animation controller once per step and reads
 * "Reloading" back. Init resolves the two references, and Tick does nothing unless both exist. A
 * reload makes a round trip: StartReload fires the trigger, the controller raises "Reloading", and
 * the next Tick copies that into the hub, where it blocks another trigger.
 */
#include "player/handle_animations.h"

#include "platform/core/reflect.h"
#include "player/state_manager.h"
#include "player/time_manager.h"

namespace tf {

void HandleAnimations::Describe(TypeInfo<HandleAnimations>& t) {
    t.Field("anim", &HandleAnimations::anim)
        .Field("states", &HandleAnimations::states)
        .Field("lookDirections", &HandleAnimations::lookDirections)
        .Operation("StartReload", &HandleAnimations::StartReload);
}

AnimationController* HandleAnimations::FindPlayerController(SceneObject& root) {
    Transform& t = root.transform();
    // Only the first child itself is examined, so a controller deeper down or on a later child is
    // not found.
    if (t.childCount() > 0)
        if (auto* c = t.GetChild(0)->object().GetComponent<AnimationController>()) return c;
    return root.GetComponent<AnimationController>();
}

void HandleAnimations::Init() { SetupAnimator(); }

void HandleAnimations::SetupAnimator() {
    if (!states) states = object().GetComponent<StateManager>();
    if (!anim) anim = FindPlayerController(object());
}

void HandleAnimations::Tick() {
    StateManager* s = states.get();
    AnimationController* a = anim.get();
    if (!s || !a) return;

    a->speed = TimeManager::instance ? TimeManager::instance->myTimeScale : 1.0f;
    a->SetBool("unarmed", s->meleeWeapon);
    s->reloading = a->GetBool("Reloading");
    a->SetBool("Aim", s->aiming);
    // The hub moves the player along the vault path; the locomotion states must not see a
    // fall while it does.
    a->SetBool("OnGround", s->vaulting || s->onGround);
    a->SetInt("WeaponType", s->weaponAnimType);
    a->SetBool("ExitLocomotion", s->aiming || s->inCover);

    const float dt = s->myDelta;
    // Running is tested before aiming, so "Sideways" is written only when canRun is off. With
    // neither set, both floats are left alone.
    if (s->canRun) {
        // Three levels whatever the stick's size: idle, walk, run.
        float forward = 0;
        // A horizontal of 0.1 already gives the full 1.0, or 0.5 when walking.
        if (s->horizontal != 0 || s->vertical != 0) forward = s->walk ? 0.5f : 1.0f;
        a->SetFloat("Forward", forward, kLocomotionDamp, dt);
    } else if (s->aiming) {
        // Strafing. One damped write per step: a second one would damp twice as fast.
        a->SetFloat("Forward", s->vertical, kLocomotionDamp, dt);
        a->SetFloat("Sideways", s->horizontal, kLocomotionDamp, dt);
    }

    a->SetBool("Cover", s->inCover);
    a->SetInt("CoverDirection", s->coverDirection);
    a->SetBool("CrouchToUpAim", s->crouchCover);
    a->SetFloat("Stance", s->stance);
    a->SetBool("AimAtSides", s->aimAtSides);
}

void HandleAnimations::StartReload() {
    StateManager* s = states.get();
    AnimationController* a = anim.get();
    // Without a hub the trigger is still sent.
    if (!a || (s && s->reloading)) return;
    a->SetTrigger("Reload");
}

}  // namespace tf
