/*
 * While the fallen comrade is beyond the arrival distance, OnFrame turns the soldier and steps it
 * forward; inside it, OnFrame plays a standing clip and schedules FollowPath, which switches this
 * behaviour off and the patrol on. The object's tag chooses the clips, and Once keeps the wait
 * from being scheduled again on every standing frame.
 */
#include "enemies/movement_towards_died_soldier.h"

#include "enemies/field_of_view.h"
#include "enemies/path_follow.h"
#include "platform/anim/animation_controller.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"

namespace tf {

void MovementTowardsDiedSoldier::OnFrame() {
    FieldOfView* fov = GetComponent<FieldOfView>();
    if (!fov || !fov->WhichEnemyIsDied) return;
    auto* anim = object().GetComponentInChildren<AnimationController>();
    const std::string& tag = object().tag();
    const bool footSoldier = tag == "ArcherMen" || tag == "SwordMen";
    const bool rider = tag == "HorseMen";
    const Vec3 fallen = fov->WhichEnemyIsDied->transform().position();
    if (glm::length(fallen - transform().position()) > kArriveDistance) {
        if (anim) {
            if (footSoldier) anim->Play("Run_OneHanded");
            if (rider) {
                anim->Play("Horse_Run");
                // PathFollow also writes the position each frame, so the rider's patrol has to be
                // off while this behaviour moves it.
                if (auto* p = GetComponent<PathFollow>()) p->SetEnabled(false);
            }
        }
        targetDirection = fallen - transform().position();
        // Height is dropped so that a body lying higher or lower does not tilt the soldier;
        // directly above or below it no heading is left and the old rotation stays.
        const Vec3 flat(targetDirection.x, 0, targetDirection.z);
        if (glm::dot(flat, flat) > 1e-8f) {
            targetRotation = LookRotation(flat);
            transform().SetRotation(targetRotation);
        }
        // The step scales with frame time: at the default speed of 2, a 0.02 s frame moves 0.04
        // units.
        transform().Translate(axis::kForward * (Speed * Time::deltaTime()));
    } else if (Once && anim) {
        if (footSoldier) anim->Play("Grounded");
        if (rider) anim->Play("Horse_Idle");
        Schedule("FollowPath", kStandSeconds);
        Once = false;
    }
}

void MovementTowardsDiedSoldier::FollowPath() {
    SetEnabled(false);
    if (auto* p = GetComponent<PathFollow>()) {
        p->SetEnabled(true);
        if (auto* fov = GetComponent<FieldOfView>()) fov->DisableLookingAtDeadEnemy = false;
    }
    // Rearmed so that enabling this behaviour again gives another stand and return.
    Once = true;
}

void MovementTowardsDiedSoldier::Describe(TypeInfo<MovementTowardsDiedSoldier>& t) {
    t.Field("Speed", &MovementTowardsDiedSoldier::Speed)
        .Field("Once", &MovementTowardsDiedSoldier::Once)
        .Operation("FollowPath", &MovementTowardsDiedSoldier::FollowPath);
}

}  // namespace tf
