#pragma once
// A soldier's brain. Every 0.7 s it listens for the player running close by, keeps its chase
// going or gives it up, and looks around inside its view cone: seeing the player makes it stand,
// face the player and fire a hit-scan rifle shot half a second later; seeing a dead body or an
// alerted comrade alerts it too. It moves nothing itself: it switches the patrol (PathFollow)
// and the path-finding follower on and off and sets the follower's target.
//
// Also the shared holder of the player's transform (PlayerAddress), set at creation of every
// soldier and read by everything that needs "the player".
#include <vector>

#include "enemies/alert_flag.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/reflect.h"

namespace tf {

class ParticleSystem;
class PlayerHealth;
class PathFindingFollower;
class PathFollow;
class ClipPlayer;
class Collider;

class FieldOfView : public Behaviour {
public:
    static constexpr int kPlayerLayer = 8;
    static constexpr int kSoldierLayer = 9;
    static constexpr int kDeadBodyLayer = 16;
    static constexpr float kScanPeriod = 0.7f;   // seconds between scans, and before the first
    static constexpr float kHearingRadius = 10;  // a running player is heard this close
    static constexpr float kShotDelay = 0.5f;    // from a sighting to the shot
    static constexpr float kArrivedHome = 2;     // a soldier walking back is home below this
    static constexpr float kEyeHeight = 1.5f;    // the line of sight's height above the feet

    static inline Ref<Transform> PlayerAddress;  // the player, shared by every soldier

    AlertFlag EnemySeesThePlayerStatic = false;  // alerted: this soldier knows about the player
    Ref<Transform> bulletSpawnPoint;             // origin of every shot ray
    std::vector<Ref<ParticleSystem>> muzzle;
    AudioClipPtr ShotSound;
    std::vector<AudioClipPtr> DieSound;  // death cries; index 0 or 1 is picked at a kill
    Ref<SceneObject> PlayerRef;          // the player; the object tagged "Player" when absent
    float viewRadius = 30;
    float viewAngle = 110;  // full opening angle of the view cone, degrees
    LayerMask targetMask{(1u << kPlayerLayer) | (1u << kSoldierLayer) | (1u << kDeadBodyLayer)};
    LayerMask obstacleMask{1u << 10};
    float RangeToGoTowardPlayer = 40;  // an alerted soldier chases the player this far
    Ref<Transform> target;             // collider under examination; the player after a shot
    bool DisableLookingAtDeadEnemy = false;
    Ref<SceneObject> WhichEnemyIsDied;
    bool GoTowardsOriginalPosition = false;  // given up the chase, walking back to the patrol
    bool GoTowardsPlayer = true;             // noise alert: heading for the player
    Vec3 targetDirection{0};
    Quat targetRotation{1, 0, 0, 0};
    Ref<PlayerHealth> playerHealth;
    int BulletHitCounter = 0;  // hits on the player since the last damage step
    int HowManyBulletsDamagePlayer = 0;
    Ref<SceneObject> EnemyHead;      // the head hit volume
    Ref<SceneObject> MainObjective;  // set on a mission's major

    // The fill a damage step takes off the player's bar, from the helmet and armour worn.
    static float DamageStep(bool helmet, bool armor);
    // (sin a, 0, cos a) for an angle in degrees, the soldier's yaw added unless global.
    Vec3 DirFromAngle(float angleInDegrees, bool angleIsGlobal) const;

    ~FieldOfView() override;

    void FindVisibleTargets();
    // Alerted, patrol off, follower on: what a comrade's relay leaves it in, so one more
    // relay would change nothing.
    bool Relayed() const;
    void TakeAction();
    void EnemyRealeaseArrow();
    void Being_Strangled();

    // The noise alert of gunfire and blasts: an enabled (or, for a blast, any) unalerted soldier
    // heads for the player.
    void NoiseAlert(bool evenUnaware = false);

    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;

    static void ResetStatics() { PlayerAddress.reset(); }
    // Finds the player (the object tagged "Player" when none is authored) and points `address`
    // at it; soldiers and tanks call it at creation and again at start, because the gameplay
    // scene's bootstrap switches a mission's enemies on before the player.
    static void LocatePlayer(Scene& scene, Ref<SceneObject>& player, Ref<Transform>& address);
    static void Describe(TypeInfo<FieldOfView>& t);

private:
    void SwitchFollowerOn();
    void SoundAlarmInMission9();
    void Face(const Transform& t);
    // The scan's look at one collider in sight: the player or a dead body, if in the cone
    // with nothing in the way, leads to a shot or to the chase.
    void Look(Collider& c, const Vec3& me, PathFindingFollower* f, PathFollow* patrol);
    // The scan's sight when no comrade in it would be changed by a relay: the player's and
    // the dead bodies' layers are looked through, the comrades' only for what the relay
    // still does to this soldier and for the last collider in sight.
    void LookAlerted(const Vec3& me, PathFindingFollower* f, PathFollow* patrol);
    ClipPlayer* clips() const;

    PathFindingFollower* follower() const;
    PathFollow* pathFollow() const;
    void FindSiblings();
    // The perception of a comrade's root, or nullptr.
    FieldOfView* PerceptionOf(const SceneObject& o) const;

    // Found once (a scan must not search the object or its model); each reads absent once
    // its component is gone.
    Ref<PathFindingFollower> follower_;
    Ref<PathFollow> patrol_;
    Ref<ClipPlayer> clips_;
    std::vector<Collider*> seen_;  // the scan's overlap, kept between scans
    bool joined_ = false;          // in AlertedPack
};

}  // namespace tf
