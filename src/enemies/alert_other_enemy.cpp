/*
 * Handles the aftermath of a soldier's death in two steps. MoveTowardsPlayer passes the victim's
 * alert to nearby comrades and removes its enemy identity at once; PlayAnim follows after a short
 * delay, starts a death clip and destroys this component. OnlyOnce links the kill to OnStart,
 * which may run after MoveTowardsPlayer and must then leave the component enabled.
 */
#include "enemies/alert_other_enemy.h"

#include "core/difficulty.h"
#include "enemies/field_of_view.h"
#include "enemies/path_finding_follower.h"
#include "enemies/path_follow.h"
#include "platform/anim/clip_player.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace tf {

void AlertOtherEnemy::OnStart() {
    // Without a row for the current difficulty, viewRadius keeps the value it already has.
    if (const GameStates* row = Difficulty::CurrentGameState())
        viewRadius = row->AlertOtherEnemyDistance;
    if (auto* fov = GetComponent<FieldOfView>()) targetMask = fov->targetMask;
    // Started by the kill code, which enables it and runs MoveTowardsPlayer first: stay on.
    if (!OnlyOnce) SetEnabled(false);
}

void AlertOtherEnemy::MoveTowardsPlayer() {
    FieldOfView* own = GetComponent<FieldOfView>();
    if (!own) {
        // Never started (the kill came before the soldier's first frame): copy the mask now.
        targetMask =
            LayerMask{(1u << FieldOfView::kPlayerLayer) | (1u << FieldOfView::kSoldierLayer) |
                      (1u << FieldOfView::kDeadBodyLayer)};
    } else if (!started()) {
        // OnStart has not copied the mask yet, so it is taken here, before the overlap query needs
        // it.
        targetMask = own->targetMask;
    }
    // Only a victim that knew of the player passes the alert on; one killed unaware leaves its
    // comrades' flags alone. The flag is read before the FieldOfView holding it is destroyed
    // below.
    const bool alerted = own && own->EnemySeesThePlayerStatic;
    for (Collider* c : Physics::OverlapSphere(transform().position(), viewRadius, targetMask)) {
        target = &c->transform();
        SceneObject& o = c->object();
        // The layer and the FieldOfView are looked up on the collider's own object, so a hit on a
        // child volume does not reach the soldier above it.
        if (o.layer() != FieldOfView::kSoldierLayer || !alerted) continue;
        FieldOfView* comrade = o.GetComponent<FieldOfView>();
        if (!comrade) continue;
        comrade->EnemySeesThePlayerStatic = true;
        // Every soldier carries a follower; one that was already told to stop keeps stopping.
        if (auto* f = o.GetComponent<PathFindingFollower>()) f->SetEnabled(true);
    }
    // Once the tag is gone, checks for "Enemy" such as the one in EnemyUnderAim no longer accept
    // the body.
    object().SetTag("Untagged");
    object().SetLayer(0);
    if (own) scene().Destroy(*own);
    OnlyOnce = true;
    // The method is named by a string, so renaming PlayAnim means changing this text too.
    Schedule("PlayAnim", kClipDelay);
}

void AlertOtherEnemy::PlayAnim() {
    if (auto* p = GetComponent<PathFollow>()) scene().Destroy(*p);
    // The draw is 0 or 1, giving each clip an even chance.
    if (auto* c = object().GetComponentInChildren<ClipPlayer>())
        c->Play(Random::Range(0, 2) == 0 ? "death_from_back_headshot"
                                         : "death_from_front_headshot");
    // Reached even when no ClipPlayer was found, so the component does not linger on the body.
    scene().Destroy(*this);
}

void AlertOtherEnemy::Describe(TypeInfo<AlertOtherEnemy>& t) {
    t.Field("viewRadius", &AlertOtherEnemy::viewRadius)
        .Field("OnlyOnce", &AlertOtherEnemy::OnlyOnce)
        .Field("targetMask", &AlertOtherEnemy::targetMask)
        .Operation("MoveTowardsPlayer", &AlertOtherEnemy::MoveTowardsPlayer)
        .Operation("PlayAnim", &AlertOtherEnemy::PlayAnim);
}

}  // namespace tf
