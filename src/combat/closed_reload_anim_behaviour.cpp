/*
 * Calls HoldFire on entry and on each update of the state, then clears Reloading on exit. The
 * singletons are fetched at each call and skipped when absent.
 */
#include "combat/closed_reload_anim_behaviour.h"

#include "combat/handle_shooting.h"
#include "combat/hold_fire.h"
#include "combat/weapon_manager.h"
#include "platform/anim/animation_controller.h"
#include "player/character_audio_manager.h"
#include "player/input_handler.h"

namespace tf {

namespace {

bool SniperInHand() {
    WeaponManager* wm = WeaponManager::Instance.get();
    return wm && wm->CurrentWeaponID() == "Sniper";
}

}  // namespace

void ClosedReload_AnimBehaviour::OnStateEnter(AnimationController& c, const AnimStateInfo&, int) {
    if (CharacterAudioManager* a = CharacterAudioManager::Instance.get()) {
        a->ReloadSound = true;
        a->OnlyOnce = true;
    }
    // Done on entry as well, so that the hold does not wait for the first update.
    HoldFire(c);
    if (SniperInHand() && InputHandler::Instance) InputHandler::Instance->SniperOff();
}

void ClosedReload_AnimBehaviour::OnStateUpdate(AnimationController& c, const AnimStateInfo&, int) {
    HoldFire(c);
}

void ClosedReload_AnimBehaviour::OnStateExit(AnimationController& c, const AnimStateInfo&, int) {
    if (HandleShooting* s = HandleShooting::Instance.get())
        if (s->RPGModel) s->RPGModel->SetActive(true);
    // The weapon is looked up again here, so SniperOn depends on what is in hand at the exit, not
    // at the entry.
    if (SniperInHand() && InputHandler::Instance) InputHandler::Instance->SniperOn();
    c.SetBool("Reloading", false);
}

}  // namespace tf
