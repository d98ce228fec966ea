#pragma once
// On the reload state of the player's controller: no shooting or aiming while reloading, the
// reload sound armed, the scope closed for the sniper rifle and opened again afterwards, and
// the launcher's loaded rocket shown when the reload ends.
#include "platform/anim/state_hook.h"

namespace tf {

class ClosedReload_AnimBehaviour final : public StateHook {
public:
    void OnStateEnter(AnimationController& c, const AnimStateInfo&, int) override;
    void OnStateUpdate(AnimationController& c, const AnimStateInfo&, int) override;
    void OnStateExit(AnimationController& c, const AnimStateInfo&, int) override;
};

}  // namespace tf
