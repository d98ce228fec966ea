#pragma once
// A tank's brain, the soldier's FieldOfView without ears and without interest in bodies. Every
// 0.7 s it keeps its chase going or gives it up (when it has a path-finding follower) and looks
// inside its view cone: seeing the player picks the weapon by range, a main-gun shell 5 s later
// beyond 15 units or a machine-gun burst at once within. Each physics step it turns toward the
// player, slowly while the main gun is chosen and at once with the machine gun, and drives the
// turret-turning sound. Rockets destroy it (the rocket's own code); its death is not handled here.
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/reflect.h"

namespace tf {

class ParticleSystem;
class PlayerHealth;
class PathFindingFollower;
class PathFollow;
class ClipPlayer;
class AudioSource;

class TankFieldOfView : public Behaviour {
public:
    static constexpr float kScanPeriod = 0.7f;        // s between scans, and before the first
    static constexpr float kMachineGunRange = 15;     // at most this far: the machine gun
    static constexpr float kShellDelay = 5;           // s from a sighting to the shell
    static constexpr float kFlashTime = 4;            // s the main-gun flash stays up
    static constexpr float kTurretSoundDelay = 0.5f;  // s of turning before the sound starts
    static constexpr float kShellDamage = 0.35f;      // health fill per shell damage step
    static constexpr float kBurstDamage = 0.01f;      // health fill per burst damage step
    static constexpr float kArrivedHome = 2;

    // The player, shared by every tank (a copy separate from the soldiers').
    static inline Ref<Transform> PlayerAddress;

    bool EnemySeesThePlayerStatic = false;  // alerted
    Ref<Transform> ShellSpawnPoint;         // origin of both weapons' rays
    Ref<SceneObject> MainGunFlash;          // shown at a shell shot, hidden 4 s later
    std::vector<Ref<ParticleSystem>> MachineGunShellMuzzle;
    AudioClipPtr TankGunSound;
    AudioClipPtr TankMachineGunSound;
    Ref<SceneObject> TankGunRotation;  // carries the turret-turning sound's emitter
    Ref<SceneObject> PlayerRef;        // the player; the object tagged "Player" when absent
    float viewRadius = 60;
    float viewAngle = 120;
    LayerMask targetMask{(1u << 8) | (1u << 9)};
    LayerMask obstacleMask{1u << 10};
    float RangeToGoTowardPlayer = 40;
    Ref<Transform> target;
    bool GoTowardsOriginalPosition = false;
    bool GoTowardsPlayer = true;  // until the first sighting: no turning, no chase check
    Vec3 targetDirection{0};
    Quat targetRotation{1, 0, 0, 0};
    Ref<PlayerHealth> playerHealth;
    int BulletHitCounter = 0;  // hits on the player since the last damage step, both weapons
    int HowManyBulletsDamagePlayer = 0;
    int HowManyShellDamagePlayer = 0;
    bool RotateGun = true;      // the turret-sound watcher is armed
    bool TankFireShell = true;  // the last sighting chose the main gun (and slow turning)
    Vec3 oldEulerAngles{0};

    void FindVisibleTargets();
    void TankFire();
    void MachineGunFire();
    void StopParticle();
    void DisableGunRotationSound();

    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;

    static void ResetStatics() { PlayerAddress.reset(); }
    static void Describe(TypeInfo<TankFieldOfView>& t);

private:
    void PursuitBookkeeping();
    void Engage();
    void AimAt(const Transform& t);
    void Fire(bool shell);
    void SetTurretSound(bool on);

    Ref<PathFindingFollower> follower_;
    Ref<PathFollow> patrol_;
    Ref<ClipPlayer> clips_;
    Ref<AudioSource> audio_;
    Ref<AudioSource> turretAudio_;
    std::vector<class Collider*> seen_;  // the scan's overlap, kept so a scan allocates nothing
};

}  // namespace tf
