#pragma once
// The player's shooting, a sibling of StateManager on the player's root. It paces shots by the
// fire rate of the weapon in hand, counts the magazine and the reserve, reloads on its own
// when the magazine runs dry, ejects a shell and flashes the muzzle on every shot, casts the
// shot rays (one; seventeen for "ShotGun"; one through the scope's centre for "Sniper"), fires
// rockets for "RPG", keeps the HUD counter current and, when magazine and reserve are both
// empty, shows the button that offers ammunition for watching an advert.
//
// Every ray that hits goes through ShootHandlingFunc, the one hit entry point: a hit on a
// registered combat target (combat_target.h) is resolved by that target, anything else shows
// the ground impact; an unsilenced shot is then heard around the player and the hit point.
// The blast and kill entry points that rockets and grenades use are here too.
#include <vector>

#include "combat/combat_target.h"
#include "combat/round_count.h"
#include "platform/core/reflect.h"
#include "platform/physics/physics_types.h"
#include "player/shooting.h"

namespace tf {

class AnimationController;
class ParticleSystem;
class StateManager;
class UiText;
class WeaponManager;
struct WeaponReferenceBase;

class HandleShooting : public Shooting {
public:
    static inline Ref<HandleShooting> Instance;
    // While set, the on-screen fire button is ignored by the input mapping.
    static inline bool ReloadWait = false;
    // An empty magazine has been met once since the last shot.
    static inline bool emptyGun = false;

    static constexpr int kShotgunRays = 17;
    // Bodies and what they dropped lie on this layer: the player's rounds pass through them.
    static constexpr int kDeadBodyLayer = 16;
    // The layers a player's round can stop on, out of those the weapon's ray would see.
    static LayerMask ShotLayers(LayerMask seen) {
        return LayerMask{seen.value & ~(1u << kDeadBodyLayer)};
    }
    static constexpr float kReloadWaitTime = 1;       // s the fire button rests after an empty step
    static constexpr float kRocketReloadWait = 0.3f;  // the same with the launcher
    static constexpr float kRocketPush = 1000;        // force along the camera's forward
    static constexpr float kRocketAimDistance = 100;  // the view point rockets steer toward
    // The sixteen offsets added in turn to the shotgun's aim vector (they accumulate).
    static const Vec3 kShotgunSteps[kShotgunRays - 1];

    Ref<StateManager> states;
    Ref<AnimationController> modelAnim;   // the weapon model's controller; may be absent
    Ref<AnimationController> weaponAnim;  // the ikHolder's controller; may be absent
    float fireRate = 0;                   // s between shots
    float timer = 0;                      // s until the next shot may go
    Ref<Transform> bulletSpawnPoint;      // origin of shot rays
    std::vector<Ref<ParticleSystem>> muzzle;
    Ref<Transform> caseSpawn;
    Ref<WeaponManager> weaponManager;
    int magazineBullets = 0;  // magazine size of the weapon in hand
    int curBullets = 30;      // bullets in the magazine
    int carryingAmmo = 0;     // reserve
    bool OnlyOnceEmptyGunClip = true;
    float PlayerShootSound = 20;     // shot-noise radius around the player
    float PlayerHitShootSound = 10;  // impact-noise radius around the hit point
    Ref<UiText> CanvasWeaponText;
    Ref<SceneObject> CanvasWeaponImage;
    Ref<SceneObject> WatchAddButton;  // the watch-advert offer; may be absent
    Vec3 direction{0};                // the ray about to be cast; not normalised
    bool shoot = false;               // the hub's shoot flag, this step
    RaycastHit hit;                   // the last ray hit

    // ---- Rockets.
    Ref<SceneObject> RPGPrefab;       // the rocket template
    Ref<SceneObject> RPGHitParticle;  // the shared explosion effect (children emit)
    Ref<SceneObject> RPGModel;        // the loaded rocket on the launcher

    // ---- Impacts.
    Ref<SceneObject> BulletHitEffect;   // the one reusable ground-impact effect
    Ref<SceneObject> EnemyBloodEffect;  // the one reusable blood effect
    Ref<SceneObject> HeadShootText;     // the HUD's head-shot banner; may be absent

    // Rays cast and empty-gun clicks so far, for tests and the state dump.
    int raysCast = 0;
    int emptyClicks = 0;

    // Driven by the hub (through Shooting).
    void Init() override;
    void Tick() override;
    int RoundsInMagazine() const override { return curBullets; }
    bool ReloadWaiting() const override { return ReloadWait; }

    void Shooting();
    void RPGShootingHandling();
    void RaycastShoot();
    void SingleShoot();
    // The one hit entry point: resolves `hit` (see the header comment).
    void ShootHandlingFunc();
    void ReloadWaitFunc() { ReloadWait = false; }
    void RemoveTextOfWatchAddButton();
    void RemoveWatchAddButton();

    // Places and emits the reusable effects at `point`, oriented by `direction`.
    void BulletHitGroundParticle(const Vec3& point);
    void BloodHitGroundParticle(const Vec3& point);
    // The shared explosion: moves RPGHitParticle to `at`, switches it on and makes each
    // child's emitter emit 2 particles (and flashes its light).
    void BlastParticle(const Vec3& at);
    // Every soldier within `radius` of `center` dies; unalerted ones within 50 head for the
    // player. `struck` is the object a rocket hit (absent for grenades).
    void BlastAt(BlastKind kind, const Vec3& center, float radius, SceneObject* struck);
    // The kill operations, by the names the rest of the game uses: each finds the registered
    // target the object belongs to and hands it the kill (CombatTarget::OnKill). An object of
    // no registered target is left alone.
    void EnemyDie(SceneObject& enemy);
    void HeadShootKill(SceneObject& head);
    void KillAutoTargetedEnemy();  // the object of the last hit
    void StealthKillFunc(SceneObject& enemy);
    // The head-shot banner: the target that resolves a head shot shows it, and it goes 2 s
    // later (a second head shot within them does not keep it longer).
    static constexpr float kHeadShootTextTime = 2;
    void ShowHeadShootText();
    void DisableHeadShootText();
    // Noise around `at` reaching `radius`.
    void AlertAround(NoiseKind kind, const Vec3& at, float radius);
    // Writes the HUD counter from the working copies.
    void RefreshCounter();
    // The record in hand, or null.
    WeaponReferenceBase* CurrentWeapon() const;

    void OnFrame() override;

    static void ResetStatics() {
        Instance.reset();
        ReloadWait = false;
        emptyGun = false;
    }
    static void Describe(TypeInfo<HandleShooting>& t);

private:
    void EmptyMagazine(float reloadWait, bool click);
    void EjectShell(const WeaponReferenceBase& w);
    void EmitMuzzle();
    Vec3 OffSurface(const Vec3& point) const;
    static constexpr float kImpactLift = 0.06f;
    void SetModelBool(const char* name, bool value);
    void PlayEffect(const char* name);
    Transform* PlayerTransform() const;
    bool primaryDownPending_ = false;
};

}  // namespace tf
