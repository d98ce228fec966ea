#pragma once
// The player's aiming inverse kinematics, a sibling of StateManager on the player's root.
// Tick() (every physics step, from the hub) smooths the look-at and hand weights, hands the
// target lock over to the aim, keeps the weapon holder at the right shoulder and points it at
// the aim point. OnIKPass() hands everything to the animation controller after it animated.
//
// The controller usually lives on the character model (the root's first child), and the
// controller only calls OnIKPass on behaviours of its own object. Init() therefore adds an
// IKHandler::PassRelay to the controller's object when it is not this one; the relay forwards
// the pass here. A controller on the root itself calls this component directly.
#include "platform/anim/animation_controller.h"
#include "platform/core/reflect_fwd.h"

namespace tf {

class StateManager;

class IKHandler : public Behaviour {
public:
    // Forwards the controller's IK pass to an IKHandler on another object. Added in code only.
    class PassRelay final : public Behaviour {
    public:
        Ref<IKHandler> target;
        void OnIKPass(int layer) override;
    };

    // Smoothing rates, per second of step duration.
    static constexpr float kAimRate = 5;         // look weight and aim helpers, aiming
    static constexpr float kReleaseRate = 30;    // the same, not aiming
    static constexpr float kLeftHandBoost = 50;  // added to the left hand's rate

    Ref<AnimationController> anim;  // found at Init (see HandleAnimations::FindPlayerController)
    Ref<StateManager> states;       // the hub, found at Init
    float lookWeight = 1;           // 0..1, smoothed
    float bodyWeight = 0.8f;        // 0..1
    float headWeight = 1;           // 0..1, also the eyes' weight
    // 0 free .. 1 no turn at all (the look-at cone is 180° × (1 − clamp)). 0.5: the body and
    // head turn up to 90° away from the body's forward.
    float clampWeight = 0.5f;
    float targetWeight = 0;           // look-at target of this step, 0 or 1
    Ref<Transform> weaponHolder;      // right-hand weapon holder; may be absent
    Ref<Transform> rightShoulder;     // the controller's right-shoulder bone when not authored
    bool enableTwoHandWield = false;  // a second holder is aimed too
    Vec3 secondHandLookPosition{0};
    Ref<Transform> secondaryWeaponHolder;
    Ref<Transform> leftShoulder;        // not used
    Ref<Transform> overrideLookTarget;  // when present, the look-at point
    Ref<Transform> rightHandIkTarget;   // set per weapon; may be absent
    Ref<Transform> rightElbowTarget;
    Ref<Transform> rightHandIKRotation;  // not used
    float rightHandIkWeight = 0;         // 0..1, smoothed
    Ref<Transform> leftHandIkTarget;     // set per weapon; may be absent
    Ref<Transform> leftElbowTarget;
    float leftHandIKweight = 0;  // 0..1, smoothed; a weapon switch sets it to 0
    Ref<Transform> aimHelper;    // not used
    Ref<Transform> aimHelperRS;  // smoothed aim point of the right holder, created at Init
    Ref<Transform> aimHelperLS;  // the same for the second holder
    float targetRHweight = 0;
    float targetLHweight = 0;
    bool LHIK_dis_notAiming = false;  // the left hand leaves the weapon when not aiming

    // Creates the two aim helpers (world-space objects) and finds the controller and the hub.
    // Virtual so that tests can observe the hub's call order.
    virtual void Init();
    // One physics step: target lock, weights, shoulder and holder (see the source).
    virtual void Tick();

    void handleShoulders();
    void AimWeight();
    void HandleRightHandIKWeight();
    void HandleLeftHandIKWeight();
    void HandleShoulderRotation();

    void OnIKPass(int layer) override;

    static void Describe(TypeInfo<IKHandler>& t);

private:
    float Delta() const;
    void HandleTargetLock();
};

}  // namespace tf
