/*
 * Holds the left hand on the grip by copying the grip's current pose into the animation
 * controller's hand goal.
 */
#include "enemies/enemy_lefthand_ik.h"

#include "platform/anim/animation_controller.h"
#include "platform/core/scene_object.h"

namespace tf {

void EnemyLefthandIk::OnCreate() { anim_ = GetComponent<AnimationController>(); }

void EnemyLefthandIk::Pin() {
    AnimationController* a = anim_.get();
    // With either absent, weights set earlier stay as they were; nothing resets them to 0.
    if (!a || !leftHandIkTarget) return;
    a->SetIKPositionWeight(AvatarGoal::LeftHand, 1);
    a->SetIKRotationWeight(AvatarGoal::LeftHand, 1);
    a->SetIKPosition(AvatarGoal::LeftHand, leftHandIkTarget->position());
    a->SetIKRotation(AvatarGoal::LeftHand, leftHandIkTarget->rotation());
}

}  // namespace tf
