/*
 * Turns what reaches a soldier (shots, blasts, noise, named kill requests, a takedown) into a
 * flinch, an alert or a death. A shot meets the interceptor first, which kills while an
 * auto-target lock is held; otherwise OnShot decides by the layer and tag of the object hit. The
 * kills meet in TakeOutOfPlay, apart from a side hit, which has its own sequence in SideHit. Both
 * go through LeavePlay, which sets dead_, the flag that turns later shots and kills away. Both end
 * in ReleaseHitVolumes, which reads the root's layer, so a layer change must come before it.
 */
#include "enemies/soldier_target.h"

#include <algorithm>

#include "combat/enemy_back.h"
#include "combat/handle_shooting.h"
#include "combat/stealth_kill.h"
#include "core/mission_outcome.h"
#include "core/preference_keys.h"
#include "enemies/alert_other_enemy.h"
#include "enemies/enemy_health.h"
#include "enemies/field_of_view.h"
#include "enemies/look_target.h"
#include "enemies/path_finding_follower.h"
#include "enemies/path_follow.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/nav/nav_crowd_controller.h"
#include "platform/physics/character_mover.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/particle_system.h"
#include "platform/services/minimap_marker.h"
#include "player/crosshair.h"

namespace tf {
namespace {

// Compared with the selected level in TakeOutOfPlay, where a gun kill or head shot on this level
// forces the root's capsule on and solid.
constexpr int kSilencedMission = 9;

bool SoundOn() { return Read(pref::kSound) == pref::kSwitchOn; }

// The auto-target lock let go: flags down, the lock marker detached and hidden, the crosshair
// back.
void ResetAutoTarget(bool clearName) {
    // A side hit passes false and leaves the current name in place; the other kills pass true.
    if (clearName) LookTarget::currentName.clear();
    LookTarget::TargetLockedRef = false;
    LookTarget::aimingRef = false;
    LookTarget::MakeItChild = true;
    // The marker is reached through the player's LookTarget. With no player the static flags are
    // still reset and the crosshair still comes back.
    if (Transform* player = FieldOfView::PlayerAddress.get()) {
        if (auto* look = player->object().GetComponent<LookTarget>(); look && look->TargetCursor) {
            look->TargetCursor->transform().SetParent(nullptr);
            look->TargetCursor->SetActive(false);
        }
    }
    Crosshair::EnableCursorImage();
}

// The kill paths drop a back marker that the player's own objects may carry.
void DestroyPlayersEnemyBack() {
    if (Transform* player = FieldOfView::PlayerAddress.get())
        if (auto* back = player->object().GetComponentInChildren<EnemyBack>(true))
            player->object().scene().Destroy(*back);
}

// The follower stays on the soldier with both flags down; TakedownStruck, by contrast, destroys
// it.
void StopFollower(SceneObject& root) {
    if (auto* f = root.GetComponent<PathFindingFollower>()) {
        f->RunUpdate = false;
        f->canMove = false;
    }
}

// Depends on child order: the capsule must sit on the root's first child itself, not deeper.
// Taking out child 1 beforehand does not shift index 0.
void DestroyChild0Capsule(SceneObject& root) {
    if (Transform* c0 = root.transform().GetChild(0))
        if (auto* cap = c0->object().GetComponent<CapsuleCollider>()) root.scene().Destroy(*cap);
}

// Child 1 goes as a whole object, not just one component, so reordering a soldier's children
// changes what disappears here.
void DestroyChild1(SceneObject& root) {
    if (Transform* c1 = root.transform().GetChild(1)) root.scene().Destroy(c1->object());
}

void DisableCharacterCollider(SceneObject& root, bool destroy) {
    if (auto* mover = root.GetComponent<CharacterMover>()) {
        mover->SetEnabled(false);
        if (destroy) root.scene().Destroy(*mover);
    }
}

void DestroyPatrol(SceneObject& root) {
    if (auto* p = root.GetComponent<PathFollow>()) root.scene().Destroy(*p);
}

void AlertAndStrip(SceneObject& root) {
    if (auto* alert = root.GetComponent<AlertOtherEnemy>()) {
        alert->SetEnabled(true);
        alert->MoveTowardsPlayer();
    }
}

// Has to run before ReleaseHitVolumes, which spares the root's capsule on this layer alone. With
// isTrigger off the capsule is solid.
void LayDownBody(SceneObject& root) {
    root.SetLayer(FieldOfView::kDeadBodyLayer);
    if (auto* cap = root.GetComponent<CapsuleCollider>()) cap->isTrigger = false;
}

// A body takes no more rounds, rockets or blasts: its head and flank volumes go quiet, and so
// does the root's capsule unless it lies on the dead-body layer, where comrades notice the body
// and the player's rounds and rockets pass through it. The back marker is the takedown's to
// clear (its trigger leaving would drop the takedown under way).
void ReleaseHitVolumes(SceneObject& root) {
    for (Collider* c : root.GetComponentsInChildren<Collider>(true)) {
        SceneObject& o = c->object();
        if (&o == &root) {
            // A gun kill or head shot has moved the root to the dead-body layer by now, so its
            // capsule stays. Stealth, instant and side kills make no such move, so theirs is
            // switched off unless the root was already there.
            if (o.layer() != FieldOfView::kDeadBodyLayer) c->SetEnabled(false);
        } else if (!o.GetComponent<EnemyBack>()) {
            c->SetEnabled(false);
        }
    }
}

// The auto-target lock: the locked enemy dies of any hit on it, whatever its health.
class LockInterceptor final : public ShotInterceptor {
public:
    // Returning false leaves the shot to the ordinary handling in OnShot. The kill drops the lock
    // through ResetAutoTarget, so the next shot is ordinary again until a new lock is taken.
    bool InterceptShot(const ShotHit&, CombatTarget* owner, ShotImpact& impact) override {
        if (!LookTarget::TargetLockedRef || !owner) return false;
        auto* soldier = dynamic_cast<SoldierTarget*>(owner);
        if (!soldier || soldier->dead()) return false;
        soldier->KillAutoTargetedEnemy();
        impact = ShotImpact::Blood;
        return true;
    }
};
// Holds no state, so one object serves all soldiers, and its static lifetime keeps the pointer
// handed out in OnEnable valid after any of them is gone.
LockInterceptor lockInterceptor;

}  // namespace

void SoldierTarget::OnEnable() {
    // A body that is switched off and on again must not become a target once more.
    if (dead_) return;
    CombatTargets::Register(*this);
    CombatTargets::SetInterceptor(&lockInterceptor);
}

void SoldierTarget::OnDisable() { CombatTargets::Unregister(*this); }

void SoldierTarget::LeavePlay() {
    // Set before the mission is told, so a kill request arriving during that report already finds
    // the soldier dead.
    dead_ = true;
    CombatTargets::Unregister(*this);
    MissionOutcome::EnemyKilled(object());
    Schedule("BodyDropEffect", kBodyDropDelay);
}

void SoldierTarget::BodyDropEffect() {
    // At least one particle comes out: a burstCount of 0 still emits 1.
    if (ParticleSystem* fx = BodyDrop.get()) fx->Emit(std::max(1, fx->burstCount));
}

ShotImpact SoldierTarget::OnShotHit(const ShotHit& hit) {
    SceneObject* obj = hit.hit.object();
    return obj ? OnShot(*obj, hit.weaponDamage) : ShotImpact::Ground;
}

// A blast kills outright: neither its details nor the soldier's health are consulted.
void SoldierTarget::OnBlast(const Blast&) { EnemyDie(); }

void SoldierTarget::OnKill(KillKind kind, SceneObject*) {
    switch (kind) {
        case KillKind::Die:
            EnemyDie();
            break;
        case KillKind::HeadShot:
            HeadShootKill();
            break;
        case KillKind::AutoTargeted:
            KillAutoTargetedEnemy();
            break;
        case KillKind::Stealth:
            StealthKillFunc();
            break;
    }
}

void SoldierTarget::OnNoise(const Noise& noise) { NoiseAlert(noise.kind == NoiseKind::Blast); }

void SoldierTarget::QueueDieSound() {
    if (!SoundOn()) return;
    FieldOfView* fov = GetComponent<FieldOfView>();
    if (!fov || fov->DieSound.empty()) return;
    // The upper bound is exclusive. One clip gives Range(0, 1), so index 0; three clips give
    // Range(0, 2), so the third is not picked.
    const int r = Random::Range(0, fov->DieSound.size() >= 2 ? 2 : 1);
    // Chosen and kept now, so DieSound does not need the FieldOfView, which may be gone a second
    // later.
    dieClip_ = fov->DieSound[r];
    // Each soldier plays its own cry: two kills within a second both get theirs.
    Schedule("DieSound", kDieSoundDelay);
}

void SoldierTarget::DieSound() {
    auto* a = GetComponent<AudioSource>();
    if (!a || !dieClip_) return;
    a->clip = dieClip_;
    a->spatialBlend = 1;
    a->Play();
}

void SoldierTarget::NoiseAlert(bool evenUnaware) {
    if (dead_) return;
    if (auto* fov = GetComponent<FieldOfView>()) fov->NoiseAlert(evenUnaware);
}

// The order of the tests matters: a side volume of an alerted soldier is settled before its tag is
// looked at. On an unalerted soldier the same volume falls through to the tag tests, and without a
// matching tag it yields Ground and does no harm.
ShotImpact SoldierTarget::OnShot(SceneObject& hitObject, float weaponDamage) {
    if (dead_) return ShotImpact::Ground;  // a body: the round strikes it like the ground
    ShotImpact impact = ShotImpact::Ground;
    // 1. A side volume of an alerted soldier takes it out of play; the hit then goes on.
    if (hitObject.layer() == kSideLayer) {
        if (auto* fov = GetComponent<FieldOfView>(); fov && fov->EnemySeesThePlayerStatic) {
            if (auto* marker = hitObject.GetComponent<MinimapMarker>()) {
                marker->icon.clear();
                marker->size = 0;
                marker->offScreenSize = 0;
            }
            SideHit();
            return ShotImpact::Blood;
        }
    }
    // 2. (The locked target is the lock interceptor's.) 3. By the tag of what was hit.
    if (hitObject.CompareTag("Head")) {
        auto* health = GetComponent<EnemyHealth>();
        if (health && !health->enabled()) return ShotImpact::None;  // a dead soldier's head
        // With the tag gone, a later hit on this object no longer counts as a head shot.
        hitObject.SetTag("Untagged");
        if (HandleShooting* shooter = HandleShooting::Instance.get()) shooter->ShowHeadShootText();
        HeadShootKill();
        return ShotImpact::Blood;
    }
    if (hitObject.CompareTag("Enemy")) {
        auto* health = GetComponent<EnemyHealth>();
        // A soldier without EnemyHealth has nothing to subtract from, so a single body hit kills
        // it.
        if (!health) {
            InstantKill();
            return ShotImpact::Blood;
        }
        if (health->TakeBodyHit(weaponDamage)) {
            Log(object().name());
            EnemyDie();
        } else if (auto* c = object().GetComponentInChildren<ClipPlayer>()) {
            // A hit that does not kill: the soldier flinches (an alerted one keeps its aim).
            if (!c->IsPlaying("firing_rifle")) c->CrossFade("hit_reaction", 0.05f);
        }
        return ShotImpact::Blood;
    }
    return impact;
}

// Relies on OnShot for the dead_ test. Unlike TakeOutOfPlay it keeps the current target name,
// leaves the crowd controller in place, does not touch the takedown list and does not lay the body
// down.
void SoldierTarget::SideHit() {
    SceneObject& root = object();
    ResetAutoTarget(false);
    if (auto* fov = GetComponent<FieldOfView>()) fov->EnemySeesThePlayerStatic = true;
    DestroyPatrol(root);
    DisableCharacterCollider(root, false);
    QueueDieSound();
    StopFollower(root);
    AlertAndStrip(root);
    DestroyChild1(root);
    DestroyChild0Capsule(root);
    // Out of play like any other kill, so it counts toward the objectives and leaves the map.
    LeavePlay();
    MinimapMarker::RemoveMarker(root);
    if (auto* health = GetComponent<EnemyHealth>()) {
        health->HideBar();
        health->SetEnabled(false);
    }
    ReleaseHitVolumes(root);
}

void SoldierTarget::KillAutoTargetedEnemy() {
    // EnemyDie tests this too, but the steps before it act on shared state: without the early
    // return, a request naming a body would release the lock held on another soldier.
    if (dead_) return;
    DestroyPlayersEnemyBack();
    ResetAutoTarget(true);
    if (StealthKill* s = StealthKill::Instance.get()) s->RemoveKilledEnemeyFromTheList(object());
    EnemyDie();
}

// The four entries differ just in the kind they pass; the dead_ test at the top of TakeOutOfPlay
// makes the first one win.
void SoldierTarget::EnemyDie() { TakeOutOfPlay(Kill::Gun); }
void SoldierTarget::HeadShootKill() { TakeOutOfPlay(Kill::Head); }
void SoldierTarget::StealthKillFunc() { TakeOutOfPlay(Kill::Stealth); }
void SoldierTarget::InstantKill() { TakeOutOfPlay(Kill::Instant); }

// Gun and head kills differ mainly in when the body is laid down. A stealth kill is the quiet one:
// no cry, no alert to others, child 1 kept. An instant kill alerts like a gun kill but skips the
// health, takedown-list and body-layer steps.
void SoldierTarget::TakeOutOfPlay(Kill kind) {
    if (dead_) return;
    SceneObject& root = object();
    Scene& scene = root.scene();
    FieldOfView* fov = GetComponent<FieldOfView>();
    const bool gun = kind == Kill::Gun, head = kind == Kill::Head;
    const bool stealth = kind == Kill::Stealth, instant = kind == Kill::Instant;

    if (gun || head) DestroyPlayersEnemyBack();
    if (head) LayDownBody(root);
    // Every kill is reported, the major's too (the missions read its MainObjective).
    LeavePlay();
    if (!stealth) QueueDieSound();
    // FieldOfView may already be destroyed by DisablePerception before a takedown ends, hence the
    // null test.
    if ((gun || stealth) && fov && fov->EnemyHead)
        if (auto* sphere = fov->EnemyHead->GetComponent<SphereCollider>())
            sphere->SetEnabled(false);
    if (stealth) root.SetTag("Untagged");
    MinimapMarker::RemoveMarker(root);
    if (auto* crowd = GetComponent<NavCrowdController>()) scene.Destroy(*crowd);
    ResetAutoTarget(true);
    if (!stealth && fov) fov->EnemySeesThePlayerStatic = true;
    if (gun || head) {
        if (auto* health = GetComponent<EnemyHealth>()) {
            health->HideBar();
            health->SetEnabled(false);
        }
    }
    DestroyPatrol(root);
    // A stealth kill destroys the mover; the other kinds leave it on the body, disabled.
    DisableCharacterCollider(root, stealth);
    StopFollower(root);
    if (!stealth) AlertAndStrip(root);
    if (gun) LayDownBody(root);
    if ((gun || head) && Read(pref::kLevelSelected) == kSilencedMission) {
        Log("SILENCER");
        // Survives ReleaseHitVolumes below, since both kinds that get here have put the root on
        // the dead-body layer.
        if (auto* cap = GetComponent<CapsuleCollider>()) {
            cap->SetEnabled(true);
            cap->isTrigger = false;
        }
    }
    if (!stealth) DestroyChild1(root);
    DestroyChild0Capsule(root);
    if (gun || head)
        if (StealthKill* s = StealthKill::Instance.get()) s->RemoveKilledEnemeyFromTheList(root);
    if (stealth)
        if (auto* alert = GetComponent<AlertOtherEnemy>()) scene.Destroy(*alert);
    ReleaseHitVolumes(root);
    (void)instant;
}

void SoldierTarget::HoldForTakedown() {
    auto* patrol = GetComponent<PathFollow>();
    // A soldier whose patrol is not moving keeps the clip it is playing and its patrol stays
    // enabled.
    if (!patrol || !patrol->Movement) return;
    if (auto* c = object().GetComponentInChildren<ClipPlayer>()) c->Play("idle");
    patrol->SetEnabled(false);
}

// Does not set dead_: the soldier still counts as alive until StealthKillFunc runs. The follower
// and crowd controller are removed just when there is an AlertOtherEnemy to remove with them.
void SoldierTarget::TakedownStruck(bool stab) {
    Scene& scene = object().scene();
    if (auto* alert = GetComponent<AlertOtherEnemy>()) {
        scene.Destroy(*alert);
        if (auto* f = GetComponent<PathFindingFollower>()) scene.Destroy(*f);
        if (auto* crowd = GetComponent<NavCrowdController>()) scene.Destroy(*crowd);
    }
    if (auto* health = GetComponent<EnemyHealth>()) health->HideBar();
    if (auto* c = object().GetComponentInChildren<ClipPlayer>())
        c->Play(stab ? "death_from_the_back" : "being_strangled");
}

void SoldierTarget::DisablePerception() {
    // Destroyed rather than disabled, so from then on NoiseAlert finds nothing to call, even for a
    // blast.
    if (auto* fov = GetComponent<FieldOfView>()) object().scene().Destroy(*fov);
}

// The operation names are the strings given to Schedule, so a rename has to be made in both
// places.
void SoldierTarget::Describe(TypeInfo<SoldierTarget>& t) {
    t.Field("BodyDrop", &SoldierTarget::BodyDrop)
        .Field("dead", &SoldierTarget::dead_)
        .Operation("EnemyDie", &SoldierTarget::EnemyDie)
        .Operation("HeadShootKill", &SoldierTarget::HeadShootKill)
        .Operation("KillAutoTargetedEnemy", &SoldierTarget::KillAutoTargetedEnemy)
        .Operation("StealthKillFunc", &SoldierTarget::StealthKillFunc)
        .Operation("DieSound", &SoldierTarget::DieSound)
        .Operation("BodyDropEffect", &SoldierTarget::BodyDropEffect);
}

}  // namespace tf
