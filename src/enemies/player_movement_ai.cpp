/*
 * An agent that borrows its settings, steering, movement and end effect from PathFindingFollower's
 * static helpers and adds only its own start, removal and arrival handling. Each frame Steer gives
 * the wanted velocity and MoveOwner applies it.
 */
#include "enemies/player_movement_ai.h"

#include "enemies/path_finding_follower.h"
#include "platform/anim/clip_player.h"
#include "platform/core/scene.h"
#include "platform/nav/nav_crowd_controller.h"

namespace tf {

PlayerMovementAI::PlayerMovementAI() { PathFindingFollower::UseSoldierAgentSettings(*this); }

void PlayerMovementAI::OnStart() {
    if (auto* c = object().GetComponentInChildren<ClipPlayer>()) anim = c;
    NavAgent::OnStart();
}

void PlayerMovementAI::OnFrame() {
    // Destroys this component, not the object that carries it.
    if (!RunUpdate) {
        scene().Destroy(*this);
        return;
    }
    if (!canMove) return;
    OnlyOnceAnim = true;
    const Vec3 v = PathFindingFollower::Steer(*this, sleepVelocity);
    // The resulting velocity is dropped, since no clip depends on it; warned_ lives in this object
    // so that a missing controller is logged once per agent.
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
