/*
 * Keeps the gun still while the throw state plays, then puts the hands back in order. Enter and
 * update apply the same hold, so a shoot or aim flag raised mid-throw falls again at the next
 * update.
 */
#include "combat/gernade_throw_anim_behavior.h"

#include "combat/gernade_input_handler.h"
#include "combat/hold_fire.h"
#include "combat/weapon_manager.h"
#include "platform/anim/animation_controller.h"

namespace tf {

void GernadeThrow_AnimBehavior::OnStateEnter(AnimationController& c, const AnimStateInfo&, int) {
    ClearAudioOnlyOnce();
    HoldFire(c);
}

void GernadeThrow_AnimBehavior::OnStateUpdate(AnimationController& c, const AnimStateInfo&, int) {
    ClearAudioOnlyOnce();
    HoldFire(c);
}

void GernadeThrow_AnimBehavior::OnStateExit(AnimationController& c, const AnimStateInfo&, int) {
    ClearAudioOnlyOnce();
    WeaponManager* wm = WeaponManager::Instance.get();
    if (WeaponReferenceBase* w = wm ? wm->ReturnCurrentWeapon() : nullptr)
        if (w->weaponModel) w->weaponModel->SetActive(true);
    if (GernadeInputHandler* g = GernadeInputHandler::Instance.get())
        if (g->GernadeModelInHand) g->GernadeModelInHand->SetActive(false);
    // Ends the hold that HoldFire renewed on each update.
    c.SetBool("Reloading", false);
}

}  // namespace tf
