#include "enemies/player_movement_ai.h"

#include "enemies/path_finding_follower.h"
#include "platform/anim/clip_player.h"
#include "platform/core/scene.h"
#include "platform/nav/nav_crowd_controller.h"

namespace tf {

PlayerMovementAI::PlayerMovementAI() {
    repathRate = 0.5f;
    speed = 3;
    rotationSpeed = 5;
    slowdownDistance = 0.6f;
    pickNextWaypointDist = 2;
    endReachedDistance = 0.2f;
    minMoveScale = 0.05f;
}

void PlayerMovementAI::OnStart() {
    if (auto* c = object().GetComponentInChildren<ClipPlayer>()) anim = c;
    NavAgent::OnStart();
}

void PlayerMovementAI::OnFrame() {
    if (!RunUpdate) {
        scene().Destroy(*this);
        return;
    }
    if (!canMove) return;
    OnlyOnceAnim = true;
    Vec3 v = CalculateVelocity(transform().position());
    if (v.x != 0 || v.z != 0) RotateTowards(v);
    v.y = 0;
    if (glm::dot(v, v) <= sleepVelocity * sleepVelocity) v = Vec3(0);
    PathFindingFollower::MoveOwner(*this, GetComponent<NavCrowdController>(), v, warned_);
}

void PlayerMovementAI::OnTargetReached() {
    OnlyOnceAnim = false;
    PathFindingFollower::SpawnEndEffect(*this, endOfPathEffect, lastTarget);
}

void PlayerMovementAI::Describe(TypeInfo<PlayerMovementAI>& t) {
    t.Inherit<NavAgent>()
        .Field("RunUpdate", &PlayerMovementAI::RunUpdate)
        .Field("sleepVelocity", &PlayerMovementAI::sleepVelocity)
        .Field("animationSpeed", &PlayerMovementAI::animationSpeed)
        .Field("endOfPathEffect", &PlayerMovementAI::endOfPathEffect)
        .Field("anim", &PlayerMovementAI::anim)
        .Field("OnlyOnceAnim", &PlayerMovementAI::OnlyOnceAnim);
}

}  // namespace tf
