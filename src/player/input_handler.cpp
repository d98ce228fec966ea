#include "player/input_handler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/reflect.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/input/virtual_input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/ui/touch_look_pad.h"
#include "player/button_controller.h"
#include "player/cover_position.h"
#include "player/crosshair_manager.h"
#include "player/fire_button.h"
#include "player/free_camera_look.h"
#include "player/platform_controller.h"
#include "player/shake_camera.h"
#include "player/shooting.h"
#include "player/state_manager.h"
#include "player/takedown.h"
#include "player/target_marking.h"
#include "player/time_manager.h"
#include "player/weapon_inventory.h"

namespace tf {

void InputHandler::CameraValues::Describe(TypeInfo<CameraValues>& t) {
    using C = CameraValues;
    t.Field("coverCameraOffsetX", &C::coverCameraOffsetX)
        .Field("coverCameraOffsetZ", &C::coverCameraOffsetZ)
        .Field("coverCameraOffsetY", &C::coverCameraOffsetY)
        .Field("targetCameraOffset", &C::targetCameraOffset)
        .Field("startingPivotPos", &C::startingPivotPos)
        .Field("coverLeftMaxAngle", &C::coverLeftMaxAngle)
        .Field("coverLeftMinAngle", &C::coverLeftMinAngle)
        .Field("coverRightMaxAngle", &C::coverRightMaxAngle)
        .Field("coverRightMinAngle", &C::coverRightMinAngle);
}

void InputHandler::SniperValues::Describe(TypeInfo<SniperValues>& t) {
    using S = SniperValues;
    t.Field("SniperScopeImage", &S::SniperScopeImage)
        .Field("MainCameraObj", &S::MainCameraObj)
        .Field("SniperCameraObj", &S::SniperCameraObj)
        .Field("SniperTouchPad", &S::SniperTouchPad)
        .Field("SniperSlider", &S::SniperSlider)
        .Field("ScopeHideList", &S::ScopeHideList);
}

void InputHandler::Describe(TypeInfo<InputHandler>& t) {
    t.Static("Instance", &InputHandler::Instance)
        .Static("mouse2", &InputHandler::mouse2)
        .Static("Aim", &InputHandler::Aim);
    using I = InputHandler;
    t.Field("horizontal", &I::horizontal)
        .Field("vertical", &I::vertical)
        .Field("mouse1", &I::mouse1)
        .Field("camProperties", &I::camProperties)
        .Field("camPivot", &I::camPivot)
        .Field("camTrans", &I::camTrans)
        .Field("crosshairManager", &I::crosshairManager)
        .Field("states", &I::states)
        .Field("normalFov", &I::normalFov)
        .Field("aimingFov", &I::aimingFov)
        .Field("targetFov", &I::targetFov)
        .Field("curFov", &I::curFov)
        .Field("cameraNormalZ", &I::cameraNormalZ)
        .Field("cameraAimingZ", &I::cameraAimingZ)
        .Field("targetZ", &I::targetZ)
        .Field("actualZ", &I::actualZ)
        .Field("curZ", &I::curZ)
        .Field("layerMask", &I::layerMask)
        .Field("leftPivot", &I::leftPivot)
        .Field("changePivot", &I::changePivot)
        .Field("crouch", &I::crouch)
        .Field("FireButtonCanvas", &I::FireButtonCanvas)
        .Field("cameraValues", &I::cameraValues)
        .Field("sniperValues", &I::sniperValues)
        .Field("weaponManager", &I::weaponManager)
        .Field("Mobile", &I::Mobile)
        .Field("AimProb", &I::AimProb)
        .Operation("SniperOn", &I::SniperOn)
        .Operation("SniperOff", &I::SniperOff)
        .Operation("ButtonProb", &I::ButtonProb);
}

namespace {

// Delays of the aim toggle: the settling time, and the wait before the scope view opens.
constexpr float kAimSettle = 0.1f;
constexpr float kSniperDelay = 0.3f;
// The look ray: the look point ahead of the camera, and how far the ray looks for a hit. The
// ray reaches past the farthest view drawn (the mounted gun's 120): a round aims at the look
// ray's hit, and from a muzzle off the camera, a round aimed at a nearer point crosses the
// view line there and passes beside what is beyond.
constexpr float kLookPointDistance = 20;
constexpr float kLookRayLength = 150;
// Smoothing rates, per second of step duration.
constexpr float kFovRate = 5;
constexpr float kDistanceRate = 15;
constexpr float kPivotRate = 3;
// The field-of-view kick and the camera kick of a shot.
constexpr float kShotFovKick = 5;
constexpr float kShotKickback = 0.03f;
// Crouching lowers the shoulder by this much (not while aiming over a half cover).
constexpr float kCrouchDrop = 0.5f;
// Yaw window while aiming over the top of a half-height cover, degrees.
constexpr float kOverTopAngle = 50;
// Fractions of the cover path that count as its ends.
constexpr float kCoverEndHigh = 0.99f;
constexpr float kCoverEndLow = 0.01f;

}  // namespace

float InputHandler::StepDuration() const {
    // The hub's myDelta is copied from its time companion at the start of the hub's step, which
    // runs after this one: read the companion itself so both use this step's duration.
    const TimeManager* tm = states && states->tm ? states->tm.get() : TimeManager::GetInstance();
    if (tm) return tm->GetFixDelta();
    return Time::fixedDeltaTime();
}

void InputHandler::OnStart() {
    Instance = this;
    weaponManager = GetComponent<WeaponInventory>();
    if (!weaponManager) weaponManager = scene().FindComponent<WeaponInventory>();
    Aim = false;

    ShowFireCanvas(false);

    Mobile = PlatformController::MobileRef;

    crosshairManager = CrosshairManager::GetInstance();
    camProperties = FreeCameraLook::GetInstance();
    camPivot = camProperties ? camProperties->transform().GetChild(0) : nullptr;
    camTrans = camPivot ? camPivot->GetChild(0) : nullptr;
    states = GetComponent<StateManager>();

    // Neither the player's own layer nor "Ignore Raycast": the look ray, the shots along it and
    // the camera probe pass through pickups' and escape lines' volumes, as that layer says.
    layerMask = LayerMask{~((1u << object().layer()) | (1u << kIgnoreRaycastLayer))};
    if (states) states->layerMask = layerMask;

    cameraValues.startingPivotPos = kStartingPivotPos;
    if (sniperValues.MainCameraObj)
        cameraOffset_ = sniperValues.MainCameraObj->transform().localPosition();
}

// "Went down this frame" lasts one rendered frame, and a frame shorter than the physics step
// may run no step at all (a 60 Hz display over 50 Hz physics skips one frame in six), so a
// quick tap would be lost. Such presses wait here for the next step.
void InputHandler::OnFrame() {
    if (lastStepFrame_ == Input::frame()) return;
    pending_.Add(FramePresses());
}

// What went down this frame. Every action is read through its named binding, so players can
// rebind it and a gamepad button reaches it (content/input/bindings.json).
InputHandler::Presses InputHandler::FramePresses() {
    Presses p;
    p.fire1 = VirtualInput::GetButtonDown("Fire1");
    p.fire2 = VirtualInput::GetButtonDown("Fire2");
    p.crouchKey = Input::GetButtonDown("Crouch");
    p.shoulderKey = Input::GetButtonDown("Shoulder");
    p.use = Input::GetButtonDown("Use");
    p.nextWeapon = Input::GetButtonDown("NextWeapon");
    p.fire1Binding = Input::GetButtonDown("Fire1");
    return p;
}

void InputHandler::Presses::Add(const Presses& o) {
    fire1 |= o.fire1;
    fire2 |= o.fire2;
    crouchKey |= o.crouchKey;
    shoulderKey |= o.shoulderKey;
    use |= o.use;
    nextWeapon |= o.nextWeapon;
    fire1Binding |= o.fire1Binding;
}

// The other way round, a frame may run two steps or more, and a press must count once: a
// crouch key seen twice would toggle the stance back.
InputHandler::Presses InputHandler::TakePresses() {
    Presses p = pending_;
    pending_ = {};
    if (lastStepFrame_ != Input::frame()) p.Add(FramePresses());
    lastStepFrame_ = Input::frame();
    return p;
}

void InputHandler::OnPhysicsStep() {
    const float dt = StepDuration();
    HandleInput();
    UpdateStates();
    HandleShake();
    CameraCollision(layerMask);
    FrameCamera(dt);
    // After framing: the holder's ShakeCamera (stepping earlier, on the rig) puts it back at its
    // authored pose every step, and only FrameCamera places it where it is drawn. Cast before,
    // the ray would start behind the camera, on or beyond a wall that pulled the camera in.
    CastLookRay();
}

// ---- Input.

void InputHandler::HandleInput() {
    const Presses presses = TakePresses();
    if (Mobile)
        ReadTouch(presses);
    else
        ReadKeyboardAndMouse(presses);

    // A takedown drives the player itself: while it runs the movement axes are not read (the
    // takedown may set them), and once it says so they are held at 0. This holds for keyboard
    // and mouse too, where the takedown can be started as well.
    if (const Takedown* takedown = Takedown::Current.get(); takedown && takedown->InProgress()) {
        if (takedown->HoldsMovementInput()) horizontal = vertical = 0;
    }

    ApplyCoverRules(presses);
}

void InputHandler::ReadTouch(const Presses& presses) {
    const Takedown* takedown = Takedown::Current.get();
    if (!takedown || !takedown->InProgress()) {
        horizontal = VirtualInput::GetAxis("Horizontal");
        vertical = VirtualInput::GetAxis("Vertical");
    }

    const Shooting* shooting = ShootingSibling();
    const bool fireHeld = FireButton::Fire && !(shooting && shooting->ReloadWaiting());
    mouse1 = presses.fire1 || fireHeld ? 1.0f : 0.0f;

    if (presses.fire2) ToggleAim();

    mouse2 = Aim ? 1.0f : 0.0f;
}

void InputHandler::ReadKeyboardAndMouse(const Presses& presses) {
    const Takedown* takedown = Takedown::Current.get();
    if (!takedown || !takedown->InProgress()) {
        horizontal = Input::GetAxis("Horizontal");
        vertical = Input::GetAxis("Vertical");
    }
    crouch = presses.crouchKey;
    mouse2 = Input::GetAxis("Fire2");
    // The scope with the mouse: holding aim with the sniper rifle opens it as the touch toggle
    // does, kSniperDelay after the aim begins, and letting go closes it.
    const bool aimHeld = mouse2 > 0;
    if (aimHeld != mouseAimHeld_) {
        mouseAimHeld_ = aimHeld;
        if (aimHeld && SniperInHand()) {
            Schedule("SniperOn", kSniperDelay);
        } else if (!aimHeld) {
            Cancel("SniperOn");
            if (SniperInHand()) SniperOff();
        }
    }
    mouse1 = Input::GetAxis("Fire1");
    // A click that went down and up between two frames (a quick tap of a trackpad, a slow
    // frame) is no longer held when the step reads it: its press still fires once, as the
    // touch controls' does.
    if (presses.fire1Binding && mouse1 <= 0) mouse1 = 1;
    if (presses.use) Use();
    if (presses.nextWeapon)
        if (ButtonController* buttons = ButtonController::Instance.get()) buttons->NextButton();
}

void InputHandler::Use() {
    ButtonController* buttons = ButtonController::Instance.get();
    if (!buttons) return;
    if (buttons->StealthKillObj && buttons->StealthKillObj->activeInHierarchy())
        buttons->StealthKillButton();
    else
        buttons->PickUpWeaponButton();
}

void InputHandler::ToggleAim() {
    // A press is taken only once AimProb has caught up with Aim, 0.1 s after the last one.
    if (!Aim && !AimProb) {
        if (SniperInHand()) Schedule("SniperOn", kSniperDelay);
        TouchLookPad::aiming = true;
        Aim = true;
        Schedule("ButtonProb", kAimSettle);
        ShowFireCanvas(true);
    } else if (Aim && AimProb) {
        if (SniperInHand()) SniperOff();
        if (TargetMarking* cursor = TargetMarking::Current.get()) {
            cursor->WhiteCursor();
            cursor->DisableTarget();
        }
        TouchLookPad::aiming = false;
        Aim = false;
        Schedule("ButtonProb", kAimSettle);
        ShowFireCanvas(false);
    }
}

void InputHandler::ButtonProb() { AimProb = !AimProb; }

void InputHandler::ApplyCoverRules(const Presses& presses) {
    StateManager* hub = states.get();
    if (!hub) return;

    if (!hub->inCover) {
        hub->crouchCover = false;
        hub->canAim = false;
        if (presses.shoulderKey) changePivot = !changePivot;
        leftPivot = changePivot;
        return;
    }

    changePivot = false;
    const CoverPosition* cover = hub->coverPos.get();
    if (cover && cover->coverType == CoverType::half) {
        hub->crouchCover = true;
    } else {
        hub->crouchCover = false;
        hub->aimAtSides = false;
    }

    if (hub->aiming) {
        horizontal = 0;  // no moving along the cover while aiming
    } else if (hub->coverPercentage > kCoverEndHigh) {
        if (!cover || !cover->blockPos2) hub->canAim = hub->aimAtSides = true;
        // Positive input moves back toward the start of the path.
        horizontal = std::clamp(horizontal, 0.0f, 1.0f);
    } else if (hub->coverPercentage < kCoverEndLow) {
        horizontal = std::clamp(horizontal, -1.0f, 0.0f);
        if (!cover || !cover->blockPos1) hub->canAim = hub->aimAtSides = true;
    } else {
        hub->canAim = false;
    }
}

void InputHandler::UpdateStates() {
    StateManager* hub = states.get();
    bool aiming = false;
    if (hub) {
        hub->aiming = hub->onGround && mouse2 > 0;
        hub->canRun = !hub->aiming;
        hub->horizontal = horizontal;
        hub->vertical = vertical;
        if (hub->inCover)
            hub->aiming = hub->crouchCover ? mouse2 > 0 : mouse2 > 0 && hub->canAim;
        else
            hub->aiming = hub->onGround && mouse2 > 0;
        aiming = hub->aiming;
    }

    if (aiming) {
        targetZ = cameraAimingZ;
        targetFov = aimingFov;
        hub->shoot = mouse1 > 0.5f && !hub->reloading;
    } else {
        if (hub) hub->shoot = false;
        targetZ = cameraNormalZ;
        targetFov = normalFov;
    }

    if (!hub) return;
    if (crouch) hub->crouching = !hub->crouching;
    if (hub->crouchCover) hub->crouching = true;
}

// ---- Camera.

void InputHandler::HandleShake() {
    if (StateManager* hub = states.get(); hub && hub->actualShooting) {
        const Shooting* shooting = ShootingSibling();
        if (shooting && shooting->RoundsInMagazine() > 0) {
            if (camProperties) camProperties->WiggleCrosshairAndCamera(kShotKickback);
            targetFov += kShotFovKick;
        }
    }

    curFov = Lerp(curFov, targetFov, kFovRate * StepDuration());
    Camera* cam = Camera::main();
    // With the main camera switched off for the scope, the lookup falls back to another camera
    // that is on: the scope camera's zoom is the slider's, never this one.
    const SceneObject* scope = sniperValues.SniperCameraObj.get();
    if (cam && (!scope || &cam->object() != scope)) cam->fieldOfView = curFov;
}

void InputHandler::CastLookRay() {
    StateManager* hub = states.get();
    if (!hub || !camTrans) return;
    // From the drawn view's centre, where the crosshair is: the main camera may sit off the
    // holder (the over-the-shoulder framing authored on it); a ray from the holder would land
    // beside the crosshair by that offset at every range.
    const Transform& view =
        sniperValues.MainCameraObj ? sniperValues.MainCameraObj->transform() : *camTrans;
    const Vec3 origin = view.position();
    const Vec3 direction = view.forward();
    hub->lookPosition = origin + direction * kLookPointDistance;
    RaycastHit hit;
    if (Physics::Raycast(origin, direction, kLookRayLength, layerMask, hit))
        hub->lookHitPosition = hit.point;
    else
        hub->lookHitPosition = origin + direction * kLookRayLength;
}

void InputHandler::CameraCollision(LayerMask mask) {
    actualZ = targetZ;
    actualOffsetScale_ = 1;
    if (!camPivot || !camTrans) return;
    // From the shoulder toward where the camera is wanted: the holder's distance plus the main
    // camera's authored offset. Probing only toward the holder would miss a post or a wall
    // corner standing between the holder and an offset camera. An obstacle pulls the distance
    // and the offset in by the same fraction, so the camera stays on the probed line.
    const Vec3 origin = camPivot->position();
    const Vec3 toward = camPivot->TransformPoint(Vec3(0, 0, targetZ) + CameraOffset()) - origin;
    const float length = glm::length(toward);
    RaycastHit hit;
    if (length > 1e-4f && Physics::Raycast(origin, toward, length, mask, hit)) {
        const float f = glm::distance(origin, hit.point) / length;
        actualZ = targetZ * f;
        actualOffsetScale_ = f;
    }
}

// The authored offset, its sideways part on the side the shoulder pivot is on: over the left
// shoulder (the shoulder key, a cover facing left) the camera sits left. It follows the pivot
// as it eases across, so the view swings over with it.
Vec3 InputHandler::CameraOffset() const {
    const float start = cameraValues.startingPivotPos.x;
    float side = 1;
    if (camPivot && start != 0) side = std::clamp(camPivot->localPosition().x / start, -1.0f, 1.0f);
    return Vec3(cameraOffset_.x * side, cameraOffset_.y, cameraOffset_.z);
}

void InputHandler::FrameCamera(float dt) {
    curZ = Lerp(curZ, actualZ, kDistanceRate * dt);
    if (camTrans) camTrans->SetLocalPosition(Vec3(0, 0, curZ));
    offsetScale_ = Lerp(offsetScale_, actualOffsetScale_, kDistanceRate * dt);
    if (sniperValues.MainCameraObj && cameraOffset_ != Vec3(0))
        sniperValues.MainCameraObj->transform().SetLocalPosition(CameraOffset() * offsetScale_);

    CameraValues& cv = cameraValues;
    cv.targetCameraOffset = Vec3(0);

    const StateManager* hub = states.get();
    const Vec3 start = cv.startingPivotPos;
    Vec3 pivotTarget(leftPivot ? -start.x : start.x, start.y, start.z);
    if (hub && hub->crouching) pivotTarget.y -= kCrouchDrop;

    if (hub && hub->inCover) {
        const int dir = hub->coverDirection;
        if (FreeCameraLook* rig = camProperties.get()) {
            rig->inCover = hub->aiming;
            rig->coverDirection = dir;
            rig->overrideTarget = hub->aiming;
        }
        // The shoulder follows the way the player faces along the cover.
        pivotTarget.x = start.x * static_cast<float>(dir);

        if (hub->aiming) {
            Vec3 local(0);
            float angleMin, angleMax;
            if (!hub->crouchCover || hub->aimAtSides) {
                local =
                    Vec3(cv.coverCameraOffsetX * static_cast<float>(dir), 0, cv.coverCameraOffsetZ);
                angleMin = dir < 0 ? cv.coverLeftMinAngle : cv.coverRightMinAngle;
                angleMax = dir < 0 ? cv.coverLeftMaxAngle : cv.coverRightMaxAngle;
            } else {
                // Over the top of a half cover: the player rises to aim.
                pivotTarget.y = start.y;
                angleMin = -kOverTopAngle;
                angleMax = kOverTopAngle;
            }
            if (FreeCameraLook* rig = camProperties.get()) {
                rig->coverAngleMin = angleMin;
                rig->coverAngleMax = angleMax;
            }
            const Vec3 p = transform().TransformPoint(local);
            cv.targetCameraOffset = Vec3(p.x, transform().position().y, p.z);
        }
    }

    if (camPivot)
        camPivot->SetLocalPosition(Lerp(camPivot->localPosition(), pivotTarget, kPivotRate * dt));
    if (FreeCameraLook* rig = camProperties.get())
        rig->newTargetPosition =
            Lerp(rig->newTargetPosition, cv.targetCameraOffset, kPivotRate * dt);
}

// ---- The scope view.

void InputHandler::SniperOn() { SetScope(true); }
void InputHandler::SniperOff() { SetScope(false); }

void InputHandler::SetScope(bool on) {
    SniperValues& sv = sniperValues;
    if (sv.SniperTouchPad) sv.SniperTouchPad->SetActive(on);
    if (sv.SniperScopeImage) sv.SniperScopeImage->SetActive(on);
    if (sv.SniperCameraObj) sv.SniperCameraObj->SetActive(on);
    if (sv.MainCameraObj) sv.MainCameraObj->SetActive(!on);
    if (sv.SniperSlider) sv.SniperSlider->SetActive(on);
    for (const Ref<SceneObject>& hidden : sv.ScopeHideList)
        if (hidden) hidden->SetActive(!on);
    if (!sv.MainCameraObj) return;
    if (Transform* parent = sv.MainCameraObj->transform().parent())
        if (ShakeCamera* shake = parent->object().GetComponent<ShakeCamera>())
            shake->SetEnabled(!on);
}

// ---- Helpers.

void InputHandler::ShowFireCanvas(bool on) {
    if (FireButtonCanvas) FireButtonCanvas->SetActive(on);
}

const Shooting* InputHandler::ShootingSibling() const {
    const StateManager* hub = states.get();
    if (hub && hub->handleShooting) return hub->handleShooting.get();
    return GetComponent<Shooting>();
}

bool InputHandler::SniperInHand() const {
    return weaponManager && weaponManager->HeldWeaponID() == "Sniper";
}

}  // namespace tf
