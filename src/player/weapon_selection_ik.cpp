#include "player/weapon_selection_ik.h"

namespace tf {

void WeaponSelectionIK::OnCreate() {
    Instance = this;
    if (!anim) anim = object().GetComponent<AnimationController>();
}

void WeaponSelectionIK::OnIKPass(int /*layer*/) {
    // A controller added after this component was created is still found.
    if (!anim) anim = object().GetComponent<AnimationController>();
    AnimationController* a = anim.get();
    Transform* target = leftHandIkTarget.get();
    if (!a || !target) return;
    a->SetIKPositionWeight(AvatarGoal::LeftHand, 1);
    a->SetIKRotationWeight(AvatarGoal::LeftHand, 1);
    a->SetIKPosition(AvatarGoal::LeftHand, target->position());
    a->SetIKRotation(AvatarGoal::LeftHand, target->rotation());
}

}  // namespace tf
