/*
 * Turns a key press or button call into a delayed grenade throw. ThrowGernadeButtonFunc checks the
 * count, swaps the weapon model for the grenade in hand, starts the animation and schedules
 * ThrowGernade, which spawns the grenade. The count and its text change at the press, not at the
 * spawn.
 */
#include "combat/gernade_input_handler.h"

#include <cstdio>

#include "combat/weapon_manager.h"
#include "platform/anim/animation_controller.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/ui/ui_text.h"
#include "player/handle_animations.h"

namespace tf {

void GernadeInputHandler::Describe(TypeInfo<GernadeInputHandler>& t) {
    using G = GernadeInputHandler;
    t.Field("Gernade", &G::Gernade)
        .Field("GernadeInstantiatePoint", &G::GernadeInstantiatePoint)
        .Field("GernadeRotatePoint", &G::GernadeRotatePoint)
        .Field("GernadeModelInHand", &G::GernadeModelInHand)
        .Field("HowMuchGernade", &G::HowMuchGernade)
        .Field("HowMuchGernadeText", &G::HowMuchGernadeText)
        .Field("GernadeThrow", &G::GernadeThrow)
        .Field("FirstTimeGernadeThrow", &G::FirstTimeGernadeThrow)
        .Operation("ThrowGernadeButtonFunc", &G::ThrowGernadeButtonFunc)
        .Operation("ThrowGernade", &G::ThrowGernade);
}

void GernadeInputHandler::OnStart() {
    Instance = this;
    RefreshCount();
}

void GernadeInputHandler::OnFrame() {
    if (Input::GetKeyDown("G")) ThrowGernadeButtonFunc();
}

void GernadeInputHandler::RefreshCount() {
    if (!HowMuchGernadeText) return;
    char buf[16];
    // A 32-bit int needs at most 11 characters and the terminator, so the text always fits and n
    // is its true length.
    const int n = std::snprintf(buf, sizeof buf, "%d", HowMuchGernade.value);
    HowMuchGernadeText->text.assign(buf, static_cast<std::size_t>(n));
}

void GernadeInputHandler::ThrowGernadeButtonFunc() {
    // With one grenade left, a press throws it and leaves 0; the next press returns here before
    // any model or animation changes.
    if (HowMuchGernade <= 0) return;
    GernadeThrow = true;
    if (GernadeModelInHand) GernadeModelInHand->SetActive(true);
    WeaponManager* wm = WeaponManager::Instance.get();
    if (WeaponReferenceBase* w = wm ? wm->ReturnCurrentWeapon() : nullptr)
        if (w->weaponModel) w->weaponModel->SetActive(false);
    if (AnimationController* anim = HandleAnimations::FindPlayerController(object()))
        anim->Play("GernadeThrow");
    // This string matches the operation name registered in Describe; keep the two the same.
    Schedule("ThrowGernade", kThrowDelay);
    HowMuchGernade -= 1;
    RefreshCount();
}

void GernadeInputHandler::ThrowGernade() {
    if (!Gernade || !GernadeInstantiatePoint) return;
    // Read at the spawn, so turning during the delay still changes the throw. The rotation sets
    // the flight direction, as GernadeBlast pushes along its forward; the position comes from
    // GernadeInstantiatePoint in either case.
    const Quat rot = GernadeRotatePoint ? GernadeRotatePoint->transform().rotation()
                                        : GernadeInstantiatePoint->transform().rotation();
    scene().Spawn(*Gernade, GernadeInstantiatePoint->transform().position(), rot);
}

}  // namespace tf
