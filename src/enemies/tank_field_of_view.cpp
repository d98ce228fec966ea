/*
 * Runs a tank from sighting to shot. A timed scan calls FindVisibleTargets, which first settles
 * the chase, then looks for the player and, on a clear view, calls Engage to choose a weapon and
 * schedule TankFire or MachineGunFire. Both end in Fire, which casts one ray and counts hits on
 * the player toward a damage step. Between scans OnPhysicsStep turns the tank, steered by three
 * fields the scan leaves behind: target, GoTowardsPlayer and TankFireShell.
 */
#include "enemies/tank_field_of_view.h"

#include <cmath>

#include "combat/handle_shooting.h"
#include "combat/pain_hud.h"
#include "combat/player_health.h"
#include "combat/stealth_kill.h"
#include "core/preference_keys.h"
#include "enemies/field_of_view.h"
#include "enemies/movement_towards_died_soldier.h"
#include "enemies/path_finding_follower.h"
#include "enemies/path_follow.h"
#include "enemies/timed_scan.h"
#include "platform/anim/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/particle_system.h"

namespace tf {

namespace {
constexpr float kStill = 0.00001f;  // Euler change below which the tank has not turned

// The yaw-only rotation looking from `from` toward `to`; false when straight above or below.
bool YawToward(const Vec3& from, const Vec3& to, Vec3& direction, Quat& rotation) {
    // Written even when the function returns false; the rotation then keeps its old value.
    direction = to - from;
    const Vec3 flat(direction.x, 0, direction.z);
    // The limit is on the squared length, so a horizontal offset under 0.0001 units counts as
    // having no heading.
    if (glm::dot(flat, flat) < 1e-8f) return false;
    rotation = LookRotation(flat);
    return true;
}

// Component-wise interpolation along the short way, normalised: a turn that slows as it
// closes in, at a rate of `t` of the remaining angle per step.
Quat LerpRotation(Quat a, const Quat& b, float t) {
    t = Clamp01(t);
    // A quaternion and its negative are the same rotation; flipping the sign when the dot product
    // is negative keeps the blend from going the long way round.
    if (glm::dot(a, b) < 0) a = -a;
    // A weighted sum of two unit quaternions is generally shorter than 1 and must be normalised to
    // be a rotation again.
    return glm::normalize(a * (1 - t) + b * t);
}
}  // namespace

void TankFieldOfView::OnCreate() {
    FieldOfView::LocatePlayer(scene(), PlayerRef, PlayerAddress);
    follower_ = GetComponent<PathFindingFollower>();
    patrol_ = GetComponent<PathFollow>();
    clips_ = object().GetComponentInChildren<ClipPlayer>();
    audio_ = GetComponent<AudioSource>();
    if (TankGunRotation) turretAudio_ = TankGunRotation->GetComponent<AudioSource>();
}

void TankFieldOfView::OnStart() {
    // Starts the turn check from the spawn pose, so the first physics step does not take that pose
    // for a turn.
    oldEulerAngles = transform().eulerAngles();
    // The row's values replace the view radius and hit thresholds set on the component.
    StartTimedScan(*this, [this](const GameStates& row) {
        viewRadius = row.TankFieldOfView;
        HowManyShellDamagePlayer = row.HowManyShellDamagePlayer;
        HowManyBulletsDamagePlayer = row.HowManyBulletDamagePlayer;
    });
}

// Three states: not alerted and walking home, alerted and in range, alerted and out of range.
// Before the first sighting GoTowardsPlayer is still true, so an alert passed on by a comrade does
// not start the range check.
void TankFieldOfView::PursuitBookkeeping() {
    PathFindingFollower* f = follower_.get();
    PathFollow* patrol = patrol_.get();
    if (!f) return;  // a tank without a follower holds its ground
    const Vec3 me = transform().position();
    auto switchOn = [f] {
        f->SetEnabled(true);
        f->canMove = true;
    };
    if (!EnemySeesThePlayerStatic) {
        if (!GoTowardsOriginalPosition || !patrol || !patrol->PathFolder) return;
        f->target = patrol->PathFolder;
        // Home is the patrol's PathFolder. At 1.9 units the follower is switched off and the
        // patrol takes over; at 2.5 the walk goes on. The two are swapped together so they do not
        // both drive the tank.
        if (glm::length(patrol->PathFolder->position() - me) < kArrivedHome) {
            GoTowardsOriginalPosition = false;
            f->canMove = false;
            f->SetEnabled(false);
            patrol->SetEnabled(true);
            patrol->currentPoint = 1;
        } else {
            switchOn();
        }
    } else if (!GoTowardsPlayer && PlayerAddress) {
        if (glm::length(PlayerAddress->position() - me) > RangeToGoTowardPlayer) {
            // A chasing tank must have a patrol to walk back to; without one it keeps chasing.
            if (patrol && patrol->PathFolder) {
                // The walk home begins at the next scan. With the default values, a player in
                // plain view at 50 units is beyond the range of 40 but inside the radius of 60, so
                // the rest of this same scan engages again.
                EnemySeesThePlayerStatic = false;
                GoTowardsOriginalPosition = true;
            }
        } else {
            switchOn();
        }
    }
}

void TankFieldOfView::FindVisibleTargets() {
    // A disabled tank is passive (a target on the range): its routine keeps running, it looks
    // at nothing.
    if (!enabled()) return;
    // Runs before the search, so a sighting in this scan overrides a decision to give up.
    PursuitBookkeeping();
    const Vec3 me = transform().position();
    Transform* seen = nullptr;
    Physics::OverlapSphereShared(me, viewRadius, targetMask, seen_);
    for (Collider* c : seen_) {
        Transform& t = c->transform();
        // Engage aims at this field, so it must be set before that call.
        target = &t;
        SceneObject& o = t.object();
        // Comrades are alerted anywhere in the radius, with no cone or wall test. On a first
        // sighting those listed before the player are passed over and get the alert at the next
        // scan. Tanks share this layer with soldiers.
        if (o.layer() == FieldOfView::kSoldierLayer && EnemySeesThePlayerStatic) {
            if (auto* soldier = o.GetComponent<FieldOfView>())
                soldier->EnemySeesThePlayerStatic = true;
            else if (auto* tank = o.GetComponent<TankFieldOfView>())
                tank->EnemySeesThePlayerStatic = true;
        }
        if (o.layer() != FieldOfView::kPlayerLayer) continue;
        Vec3 dir = t.position() - me;
        const float dist = glm::length(dir);
        // Guards the division below when both positions coincide.
        if (dist <= 0) continue;
        dir /= dist;
        // The view angle is the full cone: 120 allows less than 60 degrees to either side.
        if (!(AngleBetween(transform().forward(), dir) < viewAngle * 0.5f)) continue;
        RaycastHit blocked;
        // The ray starts at eye height but keeps the direction between the two origins, so it runs
        // parallel to that line and just as far.
        if (Physics::Raycast(me + Vec3(0, FieldOfView::kEyeHeight, 0), dir, dist, obstacleMask,
                             blocked))
            continue;
        // A tank whose own object is off the soldier layer still alerts comrades but does not
        // engage.
        if (object().layer() != FieldOfView::kSoldierLayer) continue;
        Engage();
        seen = &t;
    }
    // The turn follows the player it saw, not whichever collider the overlap listed last
    // (its own hull, a comrade).
    if (seen) target = seen;
}

void TankFieldOfView::AimAt(const Transform& t) {
    const Transform* aim = t.childCount() > 0 ? t.GetChild(0) : &t;
    YawToward(transform().position(), aim->position(), targetDirection, targetRotation);
}

void TankFieldOfView::Engage() {
    // Being seen ends a stealth kill in progress.
    if (StealthKill* s = StealthKill::Instance.get(); s && s->Stealthkill) s->DeactiveStealth();
    GoTowardsOriginalPosition = false;
    if (PathFollow* p = patrol_.get()) p->SetEnabled(false);
    EnemySeesThePlayerStatic = true;
    // From here on OnPhysicsStep may turn the tank and PursuitBookkeeping checks the range.
    GoTowardsPlayer = false;
    if (auto* m = GetComponent<MovementTowardsDiedSoldier>()) m->SetEnabled(false);
    if (target) AimAt(*target);
    // Without a player the distance is 0, which selects the machine gun; Fire then finds no target
    // and cancels.
    const float d =
        PlayerAddress ? glm::length(PlayerAddress->position() - transform().position()) : 0;
    if (d > kMachineGunRange) {
        TankFireShell = true;
        // Scans come every 0.7 s, so further sightings call this again before the first shell is
        // due; the Cancel at the end of Fire clears what is still pending under that name.
        Schedule("TankFire", kShellDelay);
    } else {
        TankFireShell = false;
        Schedule("MachineGunFire", 0);
    }
}

void TankFieldOfView::TankFire() { Fire(true); }
void TankFieldOfView::MachineGunFire() { Fire(false); }

void TankFieldOfView::Fire(bool shell) {
    const char* op = shell ? "TankFire" : "MachineGunFire";
    // The last scan may have left a comrade or the tank's own hull here.
    target = PlayerAddress;
    if (!target || !ShellSpawnPoint) {
        Cancel(op);
        return;
    }
    if (shell) {
        if (MainGunFlash) MainGunFlash->SetActive(true);
    } else {
        for (auto& m : MachineGunShellMuzzle)
            if (m) {
                m->Play();
                m->Emit(1);
            }
    }
    const Vec3 from = ShellSpawnPoint->position();
    const Vec3 d = target->position() - from;
    // The machine gun snaps the tank round before firing. A shell leaves the turning to
    // OnPhysicsStep, and its ray goes to the player whichever way the tank faces.
    if (!shell && (d.x != 0 || d.z != 0)) transform().SetRotation(LookRotation(Vec3(d.x, 0, d.z)));
    if (ClipPlayer* c = clips_.get()) c->Play("firing_rifle");
    RaycastHit hit;
    // Aims one unit above the player's position. The gun sound is played inside this branch, so a
    // ray that strikes nothing is silent.
    if (Physics::Raycast(from, Vec3(d.x, d.y + 1, d.z), hit)) {
        if (Read(pref::kSound) == pref::kSwitchOn) {
            if (AudioSource* a = audio_.get()) {
                a->spatialBlend = 1;
                a->PlayOneShot(shell ? TankGunSound : TankMachineGunSound);
            }
        }
        SceneObject* o = hit.object();
        if (o && o->CompareTag("Player")) {
            ++BulletHitCounter;
            const int threshold = shell ? HowManyShellDamagePlayer : HowManyBulletsDamagePlayer;
            PlayerHealth* ph = playerHealth.get();
            // With a threshold of 3, hits one and two are just registered and the third deals
            // damage and resets the count. The counter is shared, so two burst hits followed by a
            // shell hit can deal shell damage. A threshold of 0 makes each hit count.
            if (ph && BulletHitCounter >= threshold) {
                BulletHitCounter = 0;
                ph->TakeDamage(shell ? kShellDamage : kBurstDamage, &transform());
            } else if (ph) {
                ph->RegisterHit(&transform());
            } else if (PainHud* pain = PainHud::Instance.get()) {
                pain->targetTransform = &transform();
                pain->OnlyOnce = true;
            }
            if (shell)
                if (HandleShooting* hs = HandleShooting::Instance.get())
                    hs->BlastParticle(target->position() + Vec3(1, 1, 1));
        }
    }
    // Scheduled whether or not the ray hit, because the flash was already shown.
    if (shell) Schedule("StopParticle", kFlashTime);
    Cancel(op);
}

void TankFieldOfView::StopParticle() {
    if (MainGunFlash) MainGunFlash->SetActive(false);
}

void TankFieldOfView::SetTurretSound(bool on) {
    if (AudioSource* a = turretAudio_.get()) a->SetEnabled(on);
}

void TankFieldOfView::DisableGunRotationSound() {
    // Rearms the check, so the next physics step either finds the tank still and silences the
    // sound or starts another delay with the sound left on.
    RotateGun = true;
    SetTurretSound(true);
}

void TankFieldOfView::OnPhysicsStep() {
    // 1. The turret sound: on 0.5 s after turning starts, off at the first still check.
    const Vec3 now = transform().eulerAngles();
    if (RotateGun && glm::length(now - oldEulerAngles) < kStill) {
        SetTurretSound(false);
    } else {
        if (RotateGun) Schedule("DisableGunRotationSound", kTurretSoundDelay);
        // While disarmed, each step records the newest angles, so after the delay the comparison
        // is with the step just before, not with where the turn began.
        RotateGun = false;
        oldEulerAngles = now;
    }
    // 2. Turning toward the player.
    if (!target || GoTowardsPlayer || target->object().layer() != FieldOfView::kPlayerLayer) return;
    const Transform* aim = target->childCount() > 0 ? target->GetChild(0) : target.get();
    if (!YawToward(transform().position(), aim->position(), targetDirection, targetRotation))
        return;
    // With the main gun, a 0.02 s step covers about 2% of the remaining angle.
    transform().SetRotation(
        TankFireShell ? LerpRotation(transform().rotation(), targetRotation, Time::deltaTime())
                      : targetRotation);
}

void TankFieldOfView::Describe(TypeInfo<TankFieldOfView>& t) {
    t.Field("EnemySeesThePlayerStatic", &TankFieldOfView::EnemySeesThePlayerStatic)
        .Field("ShellSpawnPoint", &TankFieldOfView::ShellSpawnPoint)
        .Field("MainGunFlash", &TankFieldOfView::MainGunFlash)
        .Field("MachineGunShellMuzzle", &TankFieldOfView::MachineGunShellMuzzle)
        .Field("TankGunSound", &TankFieldOfView::TankGunSound)
        .Field("TankMachineGunSound", &TankFieldOfView::TankMachineGunSound)
        .Field("TankGunRotation", &TankFieldOfView::TankGunRotation)
        .Field("PlayerRef", &TankFieldOfView::PlayerRef)
        .Field("viewRadius", &TankFieldOfView::viewRadius)
        .Field("viewAngle", &TankFieldOfView::viewAngle)
        .Field("targetMask", &TankFieldOfView::targetMask)
        .Field("obstacleMask", &TankFieldOfView::obstacleMask)
        .Field("RangeToGoTowardPlayer", &TankFieldOfView::RangeToGoTowardPlayer)
        .Field("GoTowardsOriginalPosition", &TankFieldOfView::GoTowardsOriginalPosition)
        .Field("GoTowardsPlayer", &TankFieldOfView::GoTowardsPlayer)
        .Field("BulletHitCounter", &TankFieldOfView::BulletHitCounter)
        .Field("HowManyBulletsDamagePlayer", &TankFieldOfView::HowManyBulletsDamagePlayer)
        .Field("HowManyShellDamagePlayer", &TankFieldOfView::HowManyShellDamagePlayer)
        .Field("RotateGun", &TankFieldOfView::RotateGun)
        .Field("TankFireShell", &TankFieldOfView::TankFireShell)
        .Operation("FindVisibleTargets", &TankFieldOfView::FindVisibleTargets)
        .Operation("TankFire", &TankFieldOfView::TankFire)
        .Operation("MachineGunFire", &TankFieldOfView::MachineGunFire)
        .Operation("StopParticle", &TankFieldOfView::StopParticle)
        .Operation("DisableGunRotationSound", &TankFieldOfView::DisableGunRotationSound);
}

}  // namespace tf
