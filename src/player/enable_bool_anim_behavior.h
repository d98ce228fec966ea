#pragma once
// A state hook that sets a bool parameter of its controller while its state plays: `status`
// on entering; the opposite on leaving when `resetOnExit`. The player's reload states use it
// for "Reloading", which blocks shooting.
#include <string>

#include "platform/anim/state_hook.h"
#include "platform/core/reflect.h"

namespace tf {

class EnableBool_AnimBehavior final : public StateHook {
public:
    std::string boolName;  // a bool parameter of the controller; unknown names are logged once
    bool status = false;
    bool resetOnExit = false;

    void OnStateEnter(AnimationController& c, const AnimStateInfo& info, int layer) override;
    void OnStateExit(AnimationController& c, const AnimStateInfo& info, int layer) override;

    static void Describe(TypeInfo<EnableBool_AnimBehavior>& t) {
        t.Field("boolName", &EnableBool_AnimBehavior::boolName)
            .Field("status", &EnableBool_AnimBehavior::status)
            .Field("resetOnExit", &EnableBool_AnimBehavior::resetOnExit);
    }
};

}  // namespace tf
