#pragma once
// On the weapon-change state of the player's controller: no shooting or aiming while the
// weapon is drawn.
#include "platform/anim/state_hook.h"

namespace tf {

class ChangeWeapon final : public StateHook {
public:
    void OnStateUpdate(AnimationController& c, const AnimStateInfo&, int) override;
    void OnStateExit(AnimationController& c, const AnimStateInfo&, int) override;
};

}  // namespace tf
