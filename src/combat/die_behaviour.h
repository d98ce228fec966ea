#pragma once
// On the death state of the player's controller: nothing can be fired or aimed any more.
#include "platform/anim/state_hook.h"

namespace tf {

class DieBehaviour final : public StateHook {
public:
    void OnStateUpdate(AnimationController& c, const AnimStateInfo&, int) override;
    void OnStateExit(AnimationController& c, const AnimStateInfo&, int) override;
};

}  // namespace tf
