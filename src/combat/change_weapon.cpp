/*
 * Calls HoldFire on every update of the state and clears the controller's Reloading flag when the
 * state ends.
 */
#include "combat/change_weapon.h"

#include "combat/hold_fire.h"
#include "platform/anim/animation_controller.h"

namespace tf {

void ChangeWeapon::OnStateUpdate(AnimationController& c, const AnimStateInfo&, int) { HoldFire(c); }

void ChangeWeapon::OnStateExit(AnimationController& c, const AnimStateInfo&, int) {
    c.SetBool("Reloading", false);
}

}  // namespace tf
