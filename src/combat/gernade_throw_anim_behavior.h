#pragma once
// On the throw state of the player's controller: no shot during the throw; afterwards the
// weapon comes back into the hand and the grenade model leaves it.
#include "platform/anim/state_hook.h"

namespace tf {

class GernadeThrow_AnimBehavior final : public StateHook {
public:
    void OnStateEnter(AnimationController& c, const AnimStateInfo&, int) override;
    void OnStateUpdate(AnimationController& c, const AnimStateInfo&, int) override;
    void OnStateExit(AnimationController& c, const AnimStateInfo&, int) override;
};

}  // namespace tf
