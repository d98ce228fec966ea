/*
 * Writes a bool parameter on entering a state and, if asked, its inverse on leaving, whatever it
 * held before.
 */
#include "player/enable_bool_anim_behavior.h"

#include "platform/anim/animation_controller.h"

namespace tf {

void EnableBool_AnimBehavior::OnStateEnter(AnimationController& c, const AnimStateInfo&, int) {
    c.SetBool(boolName, status);
}

void EnableBool_AnimBehavior::OnStateExit(AnimationController& c, const AnimStateInfo&, int) {
    if (resetOnExit) c.SetBool(boolName, !status);
}

}  // namespace tf
