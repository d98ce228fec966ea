/*
 * Calls ClearAudioOnlyOnce and HoldFire on every update of the state; the exit clears the audio
 * once more, and Reloading too.
 */
#include "combat/die_behaviour.h"

#include "combat/hold_fire.h"
#include "platform/anim/animation_controller.h"

namespace tf {

void DieBehaviour::OnStateUpdate(AnimationController& c, const AnimStateInfo&, int) {
    ClearAudioOnlyOnce();
    HoldFire(c);
}

void DieBehaviour::OnStateExit(AnimationController& c, const AnimStateInfo&, int) {
    ClearAudioOnlyOnce();
    c.SetBool("Reloading", false);
}

}  // namespace tf
