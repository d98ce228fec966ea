/*
 * Each frame the agent's planned velocity passes through Steer, which turns the soldier and drops
 * tiny speeds, then through MoveOwner, which hands it to the crowd agent or the character mover.
 * The velocity that comes back, not the one asked for, drives the run clip. OnTargetReached
 * handles the end of a path, with OnlyOnceAnim linking it to the movement in OnFrame. The static
 * helpers take their agent or owner as an argument so that another follower can use them without
 * deriving from this one.
 */
#include "enemies/path_finding_follower.h"

#include "core/difficulty.h"
#include "enemies/field_of_view.h"
#include "platform/anim/clip_player.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/nav/nav_crowd_controller.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/character_mover.h"

namespace tf {

PathFindingFollower::PathFindingFollower() { UseSoldierAgentSettings(*this); }

// The speed set here is a starting value: OnStart replaces it when the current difficulty has a
// row.
void PathFindingFollower::UseSoldierAgentSettings(NavAgent& agent) {
    agent.repathRate = 0.5f;
    agent.speed = 3;
    agent.rotationSpeed = 5;
    agent.slowdownDistance = 0.6f;
    agent.pickNextWaypointDist = 2;
    agent.endReachedDistance = 0.2f;
    agent.minMoveScale = 0.05f;
}

// The turn is made before the speed test, so an agent too slow to move still faces its way. With a
// threshold of 0.4, a velocity of (0.3, 0, 0.2) has a squared length of 0.13, under 0.16, and
// becomes zero.
Vec3 PathFindingFollower::Steer(NavAgent& agent, float sleepVelocity) {
    Vec3 v = agent.CalculateVelocity(agent.transform().position());
    if (v.x != 0 || v.z != 0) agent.RotateTowards(v);
    v.y = 0;
    if (glm::dot(v, v) <= sleepVelocity * sleepVelocity) v = Vec3(0);
    return v;
}

void PathFindingFollower::OnStart() {
    if (const GameStates* row = Difficulty::CurrentGameState()) speed = row->EnemySpeed;
    if (auto* c = object().GetComponentInChildren<ClipPlayer>()) anim = c;
    if (anim) {
        anim->SetLayer(kRunClip, kRunClipLayer);
        anim->Play(kRunClip);
        // Matches the clip just started, so that OnFrame blends it out if the soldier turns out to
        // stand still.
        running_ = true;
    }
    // With no target authored the follower goes for the player, so that an alert that only
    // switches it on (hearing, a comrade's relay) leads somewhere.
    if (!target) target = FieldOfView::PlayerAddress;
    // The base start comes last, when speed and target are already settled.
    NavAgent::OnStart();
}

// A failed lookup is not remembered: the component is searched for again at each call until one is
// found.
NavCrowdController* PathFindingFollower::crowd() {
    if (!crowd_) crowd_ = GetComponent<NavCrowdController>();
    return crowd_.get();
}

void PathFindingFollower::SwitchCrowd(bool on) {
    if (NavCrowdController* c = crowd()) c->SetEnabled(on);
}

void PathFindingFollower::OnEnable() {
    NavAgent::OnEnable();
    SwitchCrowd(true);
}

void PathFindingFollower::OnDisable() {
    NavAgent::OnDisable();
    SwitchCrowd(false);
}

// The result is the velocity the controller reports, so a soldier held up by others does not
// appear to run at full speed.
Vec3 PathFindingFollower::MoveOwner(Behaviour& owner, NavCrowdController* crowd,
                                    const Vec3& desired, bool& warned) {
    if (crowd) {
        crowd->Move(desired);
        return crowd->velocity();
    }
    if (auto* mover = owner.GetComponent<CharacterMover>()) {
        mover->SimpleMove(desired);
        return mover->velocity();
    }
    if (!warned) {
        Log(owner.object().name(), ": no movement controller attached, the follower stays put");
        warned = true;
    }
    return Vec3(0);
}

// lastTarget changes only when an effect is spawned, so short moves add up: after a spawn at x =
// 0, an arrival at x = 0.8 gives none and one at x = 1.5 gives the next.
void PathFindingFollower::SpawnEndEffect(Behaviour& owner, const Ref<SceneObject>& effect,
                                         Vec3& lastTarget) {
    if (!effect) return;
    const Vec3 here = owner.transform().position();
    if (glm::length(here - lastTarget) <= 1) return;
    owner.scene().Spawn(*effect, here, owner.transform().rotation());
    lastTarget = here;
}

void PathFindingFollower::OnFrame() {
    const Transform* player = FieldOfView::PlayerAddress.get();
    if (!RunUpdate || (player && player->object().layer() == 0)) {
        if (anim) {
            anim->Stop();
            anim->Play();
        }
        // The crowd agent gets a zero velocity first, since this follower will not feed it again
        // once removed.
        if (NavCrowdController* c = crowd()) c->Move(Vec3(0));
        scene().Destroy(*this);
        return;
    }
    Vec3 v(0);
    if (!NotFollow && canMove) {
        // Rearmed on each moving frame, so that the next arrival may play the idle clip once.
        OnlyOnceAnim = true;
        const Vec3 desired = Steer(*this, sleepVelocity);
        ReportOffMesh();
        v = MoveOwner(*this, crowd(), desired, warned_);
        v.y = 0;
    } else if (NavCrowdController* c = crowd()) {
        c->Move(Vec3(0));
    }
    velocity_ = v;
    if (!anim) return;
    // The blend is started when the follower starts or stops moving; a blend runs its 0.2 s
    // by itself.
    if (glm::dot(v, v) > sleepVelocity * sleepVelocity) {
        if (NotFollow) return;
        if (!running_) anim->Blend(kRunClip, 1, 0.2f);
        running_ = true;
        // Only the part of the velocity along the soldier's facing counts: 3 units/s straight
        // ahead plays the clip at 3 * 0.2 = 0.6, the same speed at 60 degrees to the side at 0.3.
        const float forward = glm::dot(transform().InverseTransformDirection(v), axis::kForward);
        anim->SetSpeed(kRunClip, forward * animationSpeed);
    } else if (running_) {
        anim->Blend(kRunClip, 0, 0.2f);
        running_ = false;
    }
}

void PathFindingFollower::ReportOffMesh() {
    // The path search falls back to the nearest point of the mesh; a path that ends far from
    // the target (or no path at all) means the target or the soldier is off the mesh.
    const NavMesh* mesh = scene().FindExtension<NavMesh>();
    // Before the first search a missing path means nothing yet, so the check waits for
    // searchedOnce.
    if (!target || !mesh || !mesh->ready() || !searchedOnce()) return;
    const Vec3 goal = target->position();
    const Vec3 me = transform().position();
    bool off;
    if (hasPath()) {
        const Vec3 end = path().back();
        // Measured on the ground plane, so a target standing above the path's end is not reported
        // for its height.
        off = glm::length(Vec2(end.x - goal.x, end.z - goal.z)) > kOffMeshTolerance;
    } else {
        off = glm::length(Vec2(me.x - goal.x, me.z - goal.z)) > kOffMeshTolerance;
    }
    if (off && !offMeshSaid_)
        Log(object().name(), ": no path to ", target->object().name(),
            ", it or the soldier is off the navigation mesh; heading for the nearest point");
    // Follows the current state, so a stay off the mesh is logged once and a later one is logged
    // anew.
    offMeshSaid_ = off;
}

void PathFindingFollower::OnTargetReached() {
    // Further calls without movement in between do not start the idle clip again.
    if (OnlyOnceAnim) {
        if (anim) anim->Play("idle");
        OnlyOnceAnim = false;
    }
    SpawnEndEffect(*this, endOfPathEffect, lastTarget);
}

void PathFindingFollower::Describe(TypeInfo<PathFindingFollower>& t) {
    t.Inherit<NavAgent>()
        .Field("NotFollow", &PathFindingFollower::NotFollow)
        .Field("RunUpdate", &PathFindingFollower::RunUpdate)
        .Field("sleepVelocity", &PathFindingFollower::sleepVelocity)
        .Field("animationSpeed", &PathFindingFollower::animationSpeed)
        .Field("endOfPathEffect", &PathFindingFollower::endOfPathEffect)
        .Field("anim", &PathFindingFollower::anim)
        .Field("OnlyOnceAnim", &PathFindingFollower::OnlyOnceAnim);
}

}  // namespace tf
