#include "enemies/field_of_view.h"

#include <cmath>

#include "combat/pain_hud.h"
#include "combat/player_health.h"
#include "combat/stealth_kill.h"
#include "core/preference_keys.h"
#include "enemies/alarm.h"
#include "enemies/alerted_pack.h"
#include "enemies/movement_towards_died_soldier.h"
#include "enemies/path_finding_follower.h"
#include "enemies/path_follow.h"
#include "enemies/timed_scan.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/particle_system.h"
#include "player/character_audio_manager.h"

namespace tf {
namespace {
constexpr int kMissionWithAlarm = 9;
}

float FieldOfView::DamageStep(bool helmet, bool armor) {
    if (helmet && armor) return 0.01f;
    if (helmet) return 0.03f;
    if (armor) return 0.02f;
    return 0.05f;
}

Vec3 FieldOfView::DirFromAngle(float angle, bool global) const {
    if (!global) angle += transform().eulerAngles().y;
    const float a = angle * 0.017453292f;
    return Vec3(std::sin(a), 0, std::cos(a));
}

// Only soldiers in a scene join: a template's own object, kept to copy from, never scans and
// is never in a scan's sight.
FieldOfView::~FieldOfView() {
    if (joined_) AlertedPack::Leave(*this);
}

bool FieldOfView::Relayed() const {
    const PathFollow* p = pathFollow();
    const PathFindingFollower* f = follower();
    return EnemySeesThePlayerStatic && (!p || !p->enabled()) && (!f || f->enabled());
}

void FieldOfView::LocatePlayer(Scene& scene, Ref<SceneObject>& player, Ref<Transform>& address) {
    if (!player) player = scene.FindWithTag("Player");
    if (player) address = &player->transform();
}

void FieldOfView::OnCreate() {
    AlertedPack::Join(*this);
    joined_ = true;
    LocatePlayer(scene(), PlayerRef, PlayerAddress);
    FindSiblings();
}

void FieldOfView::OnStart() {
    StartTimedScan(*this, [this](const GameStates& row) {
        viewRadius = row.FieldOfView;
        RangeToGoTowardPlayer = row.EnemyFollowDistance;
        HowManyBulletsDamagePlayer = row.HowManyBulletDamagePlayer;
    });
}

void FieldOfView::FindSiblings() {
    follower_ = GetComponent<PathFindingFollower>();
    patrol_ = GetComponent<PathFollow>();
    clips_ = object().GetComponentInChildren<ClipPlayer>();
}

// Components are only ever removed from a soldier, never added: what was found stays valid
// until it is destroyed, when the handle reads absent.
PathFindingFollower* FieldOfView::follower() const { return follower_.get(); }
PathFollow* FieldOfView::pathFollow() const { return patrol_.get(); }
ClipPlayer* FieldOfView::clips() const { return clips_.get(); }

void FieldOfView::SwitchFollowerOn() {
    if (PathFindingFollower* f = follower()) {
        f->SetEnabled(true);
        f->canMove = true;
    }
}

void FieldOfView::SoundAlarmInMission9() {
    if (Read(pref::kLevelSelected) != kMissionWithAlarm) return;
    // Mission 9 places an Alarm; a scene without one simply has no siren.
    if (Alarm* alarm = Alarm::Instance.get(); alarm && alarm->AlarmBool) alarm->AlarmOn();
}

void FieldOfView::NoiseAlert(bool evenUnaware) {
    if ((!evenUnaware && !isActiveAndEnabled()) || EnemySeesThePlayerStatic) return;
    GoTowardsPlayer = true;
    GoTowardsOriginalPosition = false;
    if (PathFollow* p = pathFollow()) p->SetEnabled(false);
    if (PathFindingFollower* f = follower()) {
        f->SetEnabled(true);
        f->target = PlayerAddress;
        f->canMove = true;
    }
}

void FieldOfView::FindVisibleTargets() {
    const Vec3 me = transform().position();
    PathFindingFollower* f = follower();
    PathFollow* patrol = pathFollow();

    // A. Hearing.
    if (PlayerAddress && glm::length(PlayerAddress->position() - me) <= kHearingRadius &&
        CharacterAudioManager::RunningSound) {
        EnemySeesThePlayerStatic = true;
        SwitchFollowerOn();
    }

    // B. Pursuit bookkeeping.
    if (!EnemySeesThePlayerStatic) {
        if (GoTowardsOriginalPosition && f && patrol && patrol->PathFolder) {
            f->target = patrol->PathFolder;
            if (glm::length(patrol->PathFolder->position() - me) < kArrivedHome) {
                GoTowardsOriginalPosition = false;
                f->canMove = false;
                f->SetEnabled(false);
                patrol->SetEnabled(true);
                patrol->currentPoint = 1;
                if (ClipPlayer* c = clips()) c->Play(PathFollow::kPatrolClip);
            } else {
                SwitchFollowerOn();
            }
        }
    } else if (f && !f->NotFollow && !GoTowardsPlayer && PlayerAddress) {
        const float d = glm::length(PlayerAddress->position() - me);
        if (d > RangeToGoTowardPlayer) {
            if (patrol && patrol->PathFolder) {
                EnemySeesThePlayerStatic = false;
                GoTowardsOriginalPosition = true;
            }
        } else {
            SwitchFollowerOn();
        }
    }

    // C. Sight. The overlap is filtered to the target layers, so it only ever sees characters.
    // It tests the physics world's list of those layers' colliders, shared by every soldier's
    // scan (a packed crowd's broadphase overlap walked every blocker, marker and flank volume
    // of every comrade in its box, then sorted), and fills the soldier's own buffer: a scan
    // allocates nothing once that has grown.
    if (EnemySeesThePlayerStatic && !AlertedPack::AnyToRelayNear(me, viewRadius)) {
        LookAlerted(me, f, patrol);
        return;
    }
    Physics::OverlapSphereShared(me, viewRadius, targetMask, seen_);
    bool aimedFollower = false;
    for (Collider* c : seen_) {
        SceneObject& o = c->transform().object();
        // A comrade's perception sits on its root, the one object of it tagged "Enemy": its
        // head and blocking capsule are on the same layer and need no component search.
        if (o.layer() == kSoldierLayer && EnemySeesThePlayerStatic && o.CompareTag("Enemy")) {
            if (FieldOfView* comrade = PerceptionOf(o)) {
                // Pointing the own follower at the player once per scan is the same as once
                // per comrade: nothing in between reads or moves it.
                if (f && PlayerRef && !aimedFollower) {
                    f->target = &PlayerRef->transform();
                    aimedFollower = true;
                }
                comrade->EnemySeesThePlayerStatic = true;
                if (PathFollow* p = comrade->pathFollow()) p->SetEnabled(false);
                if (PathFindingFollower* cf = comrade->follower(); cf && f) cf->SetEnabled(true);
            }
        }
        Look(*c, me, f, patrol);
    }
    // The scan leaves `target` on the last collider it examined (the per-step facing reads
    // it); set once here rather than for every comrade in sight, each a handle copy.
    if (!seen_.empty()) target = &seen_.back()->transform();
}

void FieldOfView::LookAlerted(const Vec3& me, PathFindingFollower* f, PathFollow* patrol) {
    // The same scan as the whole overlap's, in two parts of it: the relay would set nothing
    // on the comrades in sight (nor on this soldier, which is in its own sight), its effects
    // do not depend on their order, and nothing else on their layer is looked at. What is
    // left of it is this soldier's follower pointed at the player if a comrade is in sight,
    // and `target` left on the last collider in sight, which the comrades' layer answers
    // from its end.
    const LayerMask soldiers{targetMask.value & LayerMask::Only(kSoldierLayer).value};
    const LayerMask others{targetMask.value & ~soldiers.value};
    Physics::OverlapSphereShared(me, viewRadius, targetMask, seen_, others);
    for (Collider* c : seen_) Look(*c, me, f, patrol);
    Collider* lastComrade = nullptr;  // the last of the comrades' layer in sight
    bool comrade = false;
    const bool aim = f && PlayerRef;
    if (soldiers.value)
        Physics::VisitSphereSharedBackward(me, viewRadius, targetMask, soldiers, [&](Collider* c) {
            if (!lastComrade) lastComrade = c;
            if (!aim) return false;
            SceneObject& o = c->transform().object();
            comrade = o.CompareTag("Enemy") && PerceptionOf(o);
            return !comrade;
        });
    if (comrade) f->target = &PlayerRef->transform();
    Collider* last = seen_.empty() ? nullptr : seen_.back();
    if (lastComrade && (!last || lastComrade->worldOrder() > last->worldOrder()))
        last = lastComrade;
    if (last) target = &last->transform();
}

void FieldOfView::Look(Collider& c, const Vec3& me, PathFindingFollower* f, PathFollow* patrol) {
    Transform& t = c.transform();
    SceneObject& o = t.object();
    // Only the player and dead bodies lead anywhere once seen: comrades and everything
    // else are not worth a cone test and an obstacle ray.
    if (o.layer() != kPlayerLayer && o.layer() != kDeadBodyLayer) return;
    Vec3 dir = t.position() - me;
    const float dist = glm::length(dir);
    if (dist <= 0) return;  // its own collider
    dir /= dist;
    if (!(AngleBetween(transform().forward(), dir) < viewAngle * 0.5f)) return;
    // The line of sight runs at eye height: roots stand on their feet, and a ray along the
    // ground would graze the terrain.
    RaycastHit blocked;
    if (Physics::Raycast(me + Vec3(0, kEyeHeight, 0), dir, dist, obstacleMask, blocked)) return;
    if (object().layer() != kSoldierLayer) return;
    if (o.layer() == kPlayerLayer) {
        SoundAlarmInMission9();
        target = &t;  // what TakeAction turns to
        TakeAction();
        Schedule("EnemyRealeaseArrow", kShotDelay);
    } else if (o.layer() == kDeadBodyLayer && f) {
        SoundAlarmInMission9();
        SwitchFollowerOn();
        if (patrol) patrol->SetEnabled(false);
        EnemySeesThePlayerStatic = true;
    }
}

FieldOfView* FieldOfView::PerceptionOf(const SceneObject& o) const {
    // Among hundreds of comrades in sight a search by C++ type (a failed dynamic_cast per
    // component ahead of it) was the relay's main cost; the registered type is one compare.
    // Without a registered type (a bare test object) the search is the ordinary one.
    if (!type()) return o.GetComponent<FieldOfView>();
    for (const auto& c : o.components())
        if (c->type() == type()) return static_cast<FieldOfView*>(c.get());
    return nullptr;
}

void FieldOfView::Face(const Transform& t) {
    const Transform* aim = t.childCount() > 0 ? t.GetChild(0) : &t;
    targetDirection = aim->position() - transform().position();
    const Vec3 flat(targetDirection.x, 0, targetDirection.z);
    if (glm::dot(flat, flat) < 1e-8f) return;
    targetRotation = LookRotation(flat);
    transform().SetRotation(targetRotation);
}

void FieldOfView::TakeAction() {
    if (StealthKill* s = StealthKill::Instance.get(); s && s->Stealthkill) s->DeactiveStealth();
    GoTowardsOriginalPosition = false;
    if (PathFollow* p = pathFollow()) p->SetEnabled(false);
    EnemySeesThePlayerStatic = true;
    if (PathFindingFollower* f = follower()) {
        if (PlayerRef) f->target = &PlayerRef->transform();
        f->canMove = false;
    }
    GoTowardsPlayer = false;
    if (auto* m = GetComponent<MovementTowardsDiedSoldier>()) m->SetEnabled(false);
    if (target) Face(*target);
}

void FieldOfView::EnemyRealeaseArrow() {
    target = PlayerAddress;
    if (!target || !bulletSpawnPoint) {
        Cancel("EnemyRealeaseArrow");
        return;
    }
    for (auto& m : muzzle)
        if (m) m->Play();
    const Vec3 from = bulletSpawnPoint->position();
    const Vec3 d = target->position() - from;
    if (d.x != 0 || d.z != 0) {
        Quat yaw = LookRotation(Vec3(d.x, 0, d.z));
        transform().SetRotation(yaw);
    }
    if (ClipPlayer* c = clips()) c->Play("firing_rifle");
    RaycastHit hit;
    if (Physics::Raycast(from, Vec3(d.x, d.y + 1, d.z), hit)) {
        if (Read(pref::kSound) == pref::kSwitchOn) {
            if (auto* a = GetComponent<AudioSource>()) {
                a->clip = ShotSound;
                a->spatialBlend = 1;
                a->Play();
            }
        }
        SceneObject* o = hit.object();
        if (o && o->CompareTag("Player")) {
            ++BulletHitCounter;
            PlayerHealth* ph = playerHealth.get();
            if (ph && BulletHitCounter >= HowManyBulletsDamagePlayer) {
                BulletHitCounter = 0;
                const bool helmet = Read(pref::kHelmet) == pref::kFlagOn;
                const bool armor = Read(pref::kArmor) == pref::kFlagOn;
                ph->TakeDamage(DamageStep(helmet, armor), &transform());
            } else if (ph) {
                ph->RegisterHit(&transform());
            } else if (PainHud* pain = PainHud::Instance.get()) {
                pain->targetTransform = &transform();
                pain->OnlyOnce = true;
            }
        }
    }
    Cancel("EnemyRealeaseArrow");
}

void FieldOfView::Being_Strangled() {
    if (ClipPlayer* c = clips()) c->Play("being_strangled");
}

void FieldOfView::OnPhysicsStep() {
    if (target && !GoTowardsPlayer && target->object().layer() == kPlayerLayer) Face(*target);
}

void FieldOfView::Describe(TypeInfo<FieldOfView>& t) {
    t.Field("EnemySeesThePlayerStatic", &FieldOfView::EnemySeesThePlayerStatic)
        .Field("bulletSpawnPoint", &FieldOfView::bulletSpawnPoint)
        .Field("muzzle", &FieldOfView::muzzle)
        .Field("ShotSound", &FieldOfView::ShotSound)
        .Field("DieSound", &FieldOfView::DieSound)
        .Field("PlayerRef", &FieldOfView::PlayerRef)
        .Field("viewRadius", &FieldOfView::viewRadius)
        .Field("viewAngle", &FieldOfView::viewAngle)
        .Field("targetMask", &FieldOfView::targetMask)
        .Field("obstacleMask", &FieldOfView::obstacleMask)
        .Field("RangeToGoTowardPlayer", &FieldOfView::RangeToGoTowardPlayer)
        .Field("DisableLookingAtDeadEnemy", &FieldOfView::DisableLookingAtDeadEnemy)
        .Field("WhichEnemyIsDied", &FieldOfView::WhichEnemyIsDied)
        .Field("GoTowardsOriginalPosition", &FieldOfView::GoTowardsOriginalPosition)
        .Field("GoTowardsPlayer", &FieldOfView::GoTowardsPlayer)
        .Field("BulletHitCounter", &FieldOfView::BulletHitCounter)
        .Field("HowManyBulletsDamagePlayer", &FieldOfView::HowManyBulletsDamagePlayer)
        .Field("EnemyHead", &FieldOfView::EnemyHead)
        .Field("MainObjective", &FieldOfView::MainObjective)
        .Operation("FindVisibleTargets", &FieldOfView::FindVisibleTargets)
        .Operation("TakeAction", &FieldOfView::TakeAction)
        .Operation("EnemyRealeaseArrow", &FieldOfView::EnemyRealeaseArrow)
        .Operation("Being_Strangled", &FieldOfView::Being_Strangled);
}

}  // namespace tf
