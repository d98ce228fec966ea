#pragma once
// The player's input mapping, on the player's root. Every physics step it reads the on-screen
// touch controls (Mobile) or the keyboard and mouse, applies the rules of aiming, crouching
// and cover, writes the result into the hub (StateManager), casts the look ray from the main
// camera, and frames the third-person camera: distance with collision, shoulder pivot, field of
// view with a kick on each shot, and the cover offsets and yaw window fed to the rig. It also
// switches the sniper scope view.
//
// Hierarchy relied on: the rig (FreeCameraLook) has the shoulder pivot as its first child and
// the pivot has the camera holder as its first child.
//
// Order within a physics step: the player template puts this component before StateManager on
// the root, and behaviours step in creation order, so the input of a step reaches the hub's
// ticks in that same step. What this step reads back from the hub (onGround, actualShooting,
// the cover flags) is therefore the previous step's. Every collaborator may be absent (no rig,
// no camera, no hub, no weapon inventory, no fire canvas): the parts that need it are skipped.
#include <vector>

#include "platform/core/reflect_fwd.h"

namespace tf {

class Camera;
class CrosshairManager;
class FreeCameraLook;
class StateManager;
class Shooting;
class WeaponInventory;

class InputHandler : public Behaviour {
public:
    // Cover framing values.
    struct CameraValues {
        float coverCameraOffsetX = 0.2f;   // sideways camera-target offset × cover direction
        float coverCameraOffsetZ = -0.2f;  // forward camera-target offset
        float coverCameraOffsetY = 0;      // not used
        Vec3 targetCameraOffset{0};        // world point the rig follows while aiming from cover
        Vec3 startingPivotPos{0};          // the pivot's resting local position; set at start
        float coverLeftMaxAngle = 30, coverLeftMinAngle = -30;    // yaw window, direction -1
        float coverRightMaxAngle = 30, coverRightMinAngle = -30;  // yaw window, direction +1
        static void Describe(TypeInfo<CameraValues>& t);
    };
    // The scope view's objects; all authored, any may be absent.
    struct SniperValues {
        Ref<SceneObject> SniperScopeImage;            // scope overlay
        Ref<SceneObject> MainCameraObj;               // the main camera's object
        Ref<SceneObject> SniperCameraObj;             // the scope camera's object
        Ref<SceneObject> SniperTouchPad;              // the look pad used while scoped
        Ref<SceneObject> SniperSlider;                // zoom slider
        std::vector<Ref<SceneObject>> ScopeHideList;  // hidden while scoped; entries may be absent
        static void Describe(TypeInfo<SniperValues>& t);
    };

    // The resting shoulder pivot: 0.23 right, 1.75 up, 0.27 forward.
    static constexpr Vec3 kStartingPivotPos{0.23f, 1.75f, 0.27f};

    // The one started last; absent before any started.
    static inline Ref<InputHandler> Instance;
    // Aim input of this step, 0 or 1 with touch controls (1 while the aim toggle is on).
    static inline float mouse2 = 0;
    // The touch aim toggle is on.
    static inline bool Aim = false;

    float horizontal = 0, vertical = 0;      // movement input of this step
    float mouse1 = 0;                        // fire input of this step (touch: 0 or 1)
    Ref<FreeCameraLook> camProperties;       // the rig, found at start
    Ref<Transform> camPivot;                 // the rig's first child: the shoulder pivot
    Ref<Transform> camTrans;                 // the pivot's first child: the camera holder
    Ref<CrosshairManager> crosshairManager;  // found at start; not used further
    Ref<StateManager> states;                // the sibling hub
    float normalFov = 60;                    // degrees, not aiming
    float aimingFov = 40;                    // degrees, aiming
    float targetFov = 0, curFov = 0;
    float cameraNormalZ = 2;                   // camera holder's local forward offset, not aiming
    float cameraAimingZ = -0.86f;              // the same, aiming
    float targetZ = 0, actualZ = 0, curZ = 0;  // wanted, after collision, current
    LayerMask layerMask{~0u};  // every layer but the player's and Ignore Raycast, set at start
    static constexpr int kIgnoreRaycastLayer = 2;
    bool leftPivot = false;             // camera over the left shoulder
    bool changePivot = false;           // shoulder toggle state
    bool crouch = false;                // crouch key went down this step (keyboard)
    Ref<SceneObject> FireButtonCanvas;  // on-screen fire controls, shown while aiming
    CameraValues cameraValues;
    SniperValues sniperValues;
    Ref<WeaponInventory> weaponManager;  // found at start
    bool Mobile = false;                 // touch controls (true) or keyboard and mouse
    bool AimProb = false;                // follows Aim 0.1 s after each toggle

    void OnStart() override;
    void OnPhysicsStep() override;
    // Keeps the presses of a frame that ran no physics step for the next step (see the .cpp).
    void OnFrame() override;

    void HandleInput();
    void UpdateStates();
    void HandleShake();
    void CameraCollision(LayerMask mask);
    // Switch the scope view on or off; also used by the weapon inventory after a switch.
    void SniperOn();
    void SniperOff();
    // Flips AimProb; scheduled 0.1 s after each aim toggle.
    void ButtonProb();

    // Seconds of the current physics step, scaled: the hub's step duration (its time
    // companion's), or the plain physics step without one.
    float StepDuration() const;

    static void ResetStatics() {
        Instance.reset();
        mouse2 = 0;
        Aim = false;
    }
    static void Describe(TypeInfo<InputHandler>& t);

private:
    // Button and key presses ("went down this frame") seen in a frame without a physics step.
    struct Presses {
        bool fire1 = false, fire2 = false, crouchKey = false, shoulderKey = false;
        bool use = false, nextWeapon = false;  // the "Use" and "NextWeapon" buttons
        bool fire1Binding = false;             // "Fire1" through its keys (the mouse's click)
        void Add(const Presses& o);
    };
    Presses pending_;
    long lastStepFrame_ = -1;    // the input frame of the latest physics step
    bool mouseAimHeld_ = false;  // the mouse's aim was held last step (opens the scope)
    // The main camera's authored place on the holder (read at start), and how much of it is
    // kept: 1, or less while an obstacle pulls the camera in (wanted, then smoothed as curZ).
    Vec3 cameraOffset_{0};
    float actualOffsetScale_ = 1, offsetScale_ = 1;
    Vec3 CameraOffset() const;  // the authored offset on the pivot's side, before scaling
    Presses TakePresses();
    static Presses FramePresses();

    void ReadTouch(const Presses& presses);
    void ReadKeyboardAndMouse(const Presses& presses);
    void ReadKeyboardAndMouse();
    // "Use": the takedown while its button is shown, else picking up what lies here.
    void Use();
    void ToggleAim();
    void ApplyCoverRules(const Presses& presses);
    void CastLookRay();
    void FrameCamera(float dt);
    void ShowFireCanvas(bool on);
    bool SniperInHand() const;
    // The shooting the hub found, else a sibling; nullptr when none.
    const Shooting* ShootingSibling() const;
    void SetScope(bool on);
};

}  // namespace tf
