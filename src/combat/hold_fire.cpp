/*
 * Clears the shooting and aiming flags wherever the running instances keep them, skipping an
 * instance that is absent, so a state can repeat the hold on every update.
 */
#include "combat/hold_fire.h"

#include "combat/handle_shooting.h"
#include "platform/anim/animation_controller.h"
#include "player/character_audio_manager.h"
#include "player/state_manager.h"

namespace tf {

void HoldFire(AnimationController& playerController) {
    if (HandleShooting* s = HandleShooting::Instance.get())
        if (s->modelAnim) s->modelAnim->SetBool("Shoot", false);
    if (StateManager* st = StateManager::Instance.get()) {
        st->actualShooting = false;
        if (st->aiming) st->aiming = false;
    }
    // Set even when both instances are missing.
    playerController.SetBool("Reloading", true);
}

void ClearAudioOnlyOnce() {
    if (CharacterAudioManager* a = CharacterAudioManager::Instance.get()) a->OnlyOnce = false;
}

}  // namespace tf
