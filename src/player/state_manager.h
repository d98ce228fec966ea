#pragma once
// The hub of the player character, on the player's root object. It owns the state the input
// mapping writes and movement, animation, IK, shooting and audio read, and it drives those
// siblings: every physics step it measures ground contact, smooths the stance, advances a
// running vault or climb, then calls each sibling's Tick() in one fixed order (see Step()).
// It also owns the two moves along an authored path: the vault or climb, and the slide into
// cover.
#include "platform/core/reflect_fwd.h"
#include "platform/curves/bezier_curve.h"

namespace tf {

class CharacterAudioManager;
class Shooting;
class WeaponInventory;
class HandleAnimations;
class IKHandler;
class PlayerMovement;
class CoverPosition;
class TimeManager;

class StateManager : public Behaviour {
public:
    // The layer of the living player, left out of the ground test by default (the input
    // mapping sets layerMask from the player's actual layer at its start).
    static constexpr int kPlayerLayer = 8;
    // The ground ray: from 0.05 above the player's position straight down, 0.5 long.
    static constexpr float kGroundRayLift = 0.05f;
    static constexpr float kGroundRayLength = 0.5f;
    // Vault speed along its path, units per second; a climb goes 4 × "CurveSpeed".
    static constexpr float kVaultSpeed = 6;
    // The fade into the "Vault" and "Climb" states: 0.2 of each clip's own length (0.5 s and
    // 1.2 s), in seconds. A fade measured against the locomotion state being left (about a
    // second and more) would outlast the whole vault, which would then be drawn walking.
    static constexpr float kVaultFadeSeconds = 0.1f;
    static constexpr float kClimbFadeSeconds = 0.24f;
    static constexpr float kClimbSpeedFactor = 4;
    // Stance and cover-slide rates, per second of step duration.
    static constexpr float kStanceRate = 3;
    static constexpr float kCoverSlideRate = 5;

    // The single hub (the last one started); absent before any started.
    static inline Ref<StateManager> Instance;

    // ---- Shared state, in the order content and dumps show it.
    bool aiming = false;            // camera zoom, over-the-shoulder pose, shot allowed
    bool canRun = false;            // not aiming (before the cover rule)
    bool dontRun = false;           // not used
    bool walk = false;              // walk instead of run; set on entering cover
    bool walkOutsideCover = false;  // the walk mode to go back to on leaving cover
    bool reloading = false;         // copy of the controller's "Reloading"
    bool onGround = false;          // the ground ray hit, this step
    bool shoot = false;             // fire request of this step
    bool actualShooting = false;    // a shot was fired this step
    bool crouching = false;         // crouched stance requested
    bool meleeWeapon = false;       // empty hands or a melee weapon
    float stance = 1;               // smoothed stance, 1 standing .. 0 crouched
    float coverPercentage = 0;      // fraction along the current cover's path; may pass 1 on entry
    Ref<CoverPosition> coverPos;    // absent outside cover
    bool inCover = false;
    int coverDirection = 1;  // -1 or +1: which way along the cover the player last moved
    bool canAim = false;
    bool crouchCover = false;
    bool aimAtSides = false;
    float horizontal = 0;  // movement input of this step, -1 .. 1
    float vertical = 0;
    Vec3 lookPosition{0};     // world point 20 ahead of the camera (or the locked target)
    Vec3 lookHitPosition{0};  // world point the camera's centre ray hits
    LayerMask layerMask{~(1u << kPlayerLayer)};  // every layer but the player's own
    // Siblings on the same object, found at start; any may be absent.
    Ref<CharacterAudioManager> audioManager;
    Ref<Shooting> handleShooting;  // HandleShooting
    Ref<HandleAnimations> handleAnim;
    Ref<WeaponInventory> weaponManager;  // WeaponManager
    Ref<IKHandler> ikHandler;
    Ref<PlayerMovement> cMovement;
    bool vaulting = false;  // a vault or climb is running
    bool climb = false;     // the running action is a climb
    // Authored paths, children of the player until start, then left in world space.
    Ref<BezierCurve> vaultCurve;
    Ref<BezierCurve> climpCurve;
    Vec3 curvePos{0};          // not used
    bool initVault = false;    // not used
    bool ignoreVault = false;  // not used
    float percentage = 0;      // progress along the running path; above 1 when done
    Ref<SceneObject> model;    // the player's first child (the character model)
    int weaponAnimType = 0;
    Ref<TimeManager> tm;
    float myDelta = 0;  // scaled seconds of the current physics step
    float targetStance = 1;

    // ---- Operations. Virtual so that tests can observe the order of one step.
    // Whether the ground ray hits anything on layerMask.
    virtual bool IsOnGround();
    virtual void HandleStance();
    virtual void HandleVault();
    // Enters `cover` (ignored while vaulting, or for a cover without a usable path).
    void GetInCover(CoverPosition* cover);
    // Out of cover, back to the walk mode the player had before it (or chose while in it).
    void LeaveCover();
    // Starts a vault (false) or a climb (true) from where the player stands; ignored while one
    // is running or when its path is absent.
    void Vault(bool climb);
    // Slides the player horizontally onto `targetPos` at 5 × myDelta of the way per frame.
    Routine LerpToCoverPositionPercentage(Vec3 targetPos);

    void OnStart() override;
    void OnPhysicsStep() override;

    static void ResetStatics() { Instance.reset(); }
    static void Describe(TypeInfo<StateManager>& t);

private:
    BezierCurve* ActivePath() const;
};

}  // namespace tf
