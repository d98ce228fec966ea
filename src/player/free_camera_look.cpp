#include "player/free_camera_look.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/reflect.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/input/virtual_input.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/app_services.h"
#include "platform/ui/ui_text.h"
#include "player/crosshair_manager.h"
#include "player/platform_controller.h"
#include "player/state_manager.h"
#include "player/takedown.h"
#include "player/target_lock.h"

namespace tf {

namespace {

// The player's step duration; the plain physics step in a scene without the hub.
float StepDuration() {
    if (StateManager* hub = StateManager::Instance.get()) return hub->myDelta;
    return Time::fixedDeltaTime();
}

// Critically damped approach of `current` to `target` with smoothing time `smoothTime` over
// `dt` seconds; `velocity` carries the damping state between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    if (dt <= 0) return current;
    const float omega = 2.0f / smoothTime;
    const float k = omega * dt;
    const float decay = 1.0f / (1.0f + k + 0.48f * k * k + 0.235f * k * k * k);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

// The diagnostic label is authored only when wanted: without one nothing is formatted. Set
// only on a change: this runs every frame, and a new string would allocate.
void SetLabel(const Ref<UiText>& label, const char* text) {
    if (label && label->text != text) label->SetText(text);
}

}  // namespace

void FreeCameraLook::Describe(TypeInfo<FreeCameraLook>& t) {
    t.Static("instance", &FreeCameraLook::instance);
    t.Inherit<Pivot>()
        .Field("IsTouch", &FreeCameraLook::IsTouch)
        .Field("OffSet", &FreeCameraLook::OffSet)
        .Field("OffSetQuat", &FreeCameraLook::OffSetQuat)
        .Field("moveSpeed", &FreeCameraLook::moveSpeed)
        .Field("turnSpeed", &FreeCameraLook::turnSpeed)
        .Field("turnsmoothing", &FreeCameraLook::turnsmoothing)
        .Field("tiltMax", &FreeCameraLook::tiltMax)
        .Field("tiltMin", &FreeCameraLook::tiltMin)
        .Field("lockCursor", &FreeCameraLook::lockCursor)
        .Field("lookAngle", &FreeCameraLook::lookAngle)
        .Field("tiltAngle", &FreeCameraLook::tiltAngle)
        .Field("smoothX", &FreeCameraLook::smoothX)
        .Field("smoothY", &FreeCameraLook::smoothY)
        .Field("smoothXvelocity", &FreeCameraLook::smoothXvelocity)
        .Field("smoothYvelocity", &FreeCameraLook::smoothYvelocity)
        .Field("crosshairOffsetWiggle", &FreeCameraLook::crosshairOffsetWiggle)
        .Field("crosshairManager", &FreeCameraLook::crosshairManager)
        .Field("Tempe", &FreeCameraLook::Tempe)
        .Field("overrideTarget", &FreeCameraLook::overrideTarget)
        .Field("newTargetPosition", &FreeCameraLook::newTargetPosition)
        .Field("coverAngleMax", &FreeCameraLook::coverAngleMax)
        .Field("coverAngleMin", &FreeCameraLook::coverAngleMin)
        .Field("inCover", &FreeCameraLook::inCover)
        .Field("coverDirection", &FreeCameraLook::coverDirection)
        .Field("Player_For_LockTarget", &FreeCameraLook::Player_For_LockTarget)
        .Field("x", &FreeCameraLook::x)
        .Field("y", &FreeCameraLook::y)
        .Field("px", &FreeCameraLook::px)
        .Field("py", &FreeCameraLook::py)
        .Field("OnlyOnce", &FreeCameraLook::OnlyOnce)
        .Field("rotation", &FreeCameraLook::rotation)
        .Field("CameraLookAt", &FreeCameraLook::CameraLookAt)
        .Field("Mobile", &FreeCameraLook::Mobile)
        .Field("offsetX", &FreeCameraLook::offsetX)
        .Field("offsetY", &FreeCameraLook::offsetY)
        .Operation("WiggleCrosshairAndCamera", &FreeCameraLook::WiggleCrosshairAndCamera)
        .Operation("HandleOffsets", &FreeCameraLook::HandleOffsets)
        .Operation("HandleRotationMovement", &FreeCameraLook::HandleRotationMovement);
}

void FreeCameraLook::OnCreate() {
    Mobile = PlatformController::MobileRef;
    instance = this;
    FindCameraAndPivot();
}

void FreeCameraLook::OnStart() {
    FollowTarget::OnStart();
    // A rig built in code may get its camera after creation.
    if (!cam) FindCameraAndPivot();
    crosshairManager = CrosshairManager::instace;
    if (target) newTargetPosition = target->position();
    if (lockCursor && !Mobile) {
        AppServices::SetCursorLocked(true);
        lockedCursor_ = true;
    }
}

void FreeCameraLook::OnDestroy() {
    if (lockedCursor_) AppServices::SetCursorLocked(false);
}

void FreeCameraLook::Follow(float deltaTime) {
    if (!target && !overrideTarget) return;  // nobody to follow: stay
    if (!overrideTarget) newTargetPosition = target->position();
    transform().SetPosition(Lerp(transform().position(), newTargetPosition, moveSpeed * deltaTime));
}

void FreeCameraLook::OnFrame() {
    if (const TargetLock* lock = TargetLock::Current.get(); lock && lock->LockedWhileAiming()) {
        HandleTargetLock();
        return;
    }
    HandleRotationMovement();
}

void FreeCameraLook::HandleTargetLock() {
    TargetLock* lock = TargetLock::Current.get();
    SceneObject* enemy = lock ? lock->LockedTarget() : nullptr;
    if (lock && !lock->TargetOnScreen()) {
        // Off screen (or gone): release the lock and bring the crosshair back. The rest of
        // this frame's lock handling still runs.
        lock->ReleaseLock();
        if (SceneObject* marker = lock->Marker()) {
            marker->transform().SetParent(nullptr);
            marker->SetActive(false);
        }
        Crosshair::EnableCursorImage();
    }
    transform().SetLocalRotation(Quat(1, 0, 0, 0));
    transform().SetRotation(Quat(1, 0, 0, 0));
    Transform* shoulder = transform().GetChild(0);
    if (!shoulder) return;
    shoulder->SetRotation(Quat(1, 0, 0, 0));
    if (!enemy) return;  // destroyed while locked: nothing to point at
    Quat q = LookRotation(enemy->transform().position() - shoulder->position());
    rotation = q;
    rotation.x += OffSetQuat.x;
    rotation.y += OffSetQuat.y;
    rotation.z += OffSetQuat.z;
    shoulder->SetRotation(rotation);
    OnlyOnce = true;
}

void FreeCameraLook::HandleOffsets() {
    const float step = StepDuration();
    offsetX = MoveTowards(offsetX, 0, step);
    offsetY = MoveTowards(offsetY, 0, step);
}

Vec3 FreeCameraLook::PlayerForward() const { return target ? target->forward() : axis::kForward; }

int FreeCameraLook::DotOrientation(float angle) const {
    if (angle <= 45) return -coverDirection;
    const int size = std::abs(coverDirection);
    return glm::dot(PlayerForward(), axis::kRight) >= 0 ? size : -size;
}

void FreeCameraLook::HandleRotationMovement() {
    HandleOffsets();
    SetLabel(IsTouch, "HandleRotationMovement");
    Takedown* takedown = Takedown::Current.get();
    if (!Mobile) {
        x = Input::GetAxis("Mouse X") + offsetX;
        y = Input::GetAxis("Mouse Y") + offsetY;
    } else if (!takedown || !takedown->TurnsCamera()) {
        x = VirtualInput::GetAxis("HorizontalPad");
        y = VirtualInput::GetAxis("VerticalPad");
        if (IsTouch) {
            char label[64];
            std::snprintf(label, sizeof label, "x=%g y=%g", x, y);
            SetLabel(IsTouch, label);
        }
    } else {
        // The takedown turns the camera itself; x and y keep their values.
        takedown->TurnCamera(transform());
        SetLabel(IsTouch, "CameraRot");
    }
    if (takedown && takedown->InProgress()) return;

    if (turnsmoothing > 0) {
        const float dt = Time::deltaTime();
        smoothX = SmoothDamp(smoothX, x, smoothXvelocity, turnsmoothing, dt);
        smoothY = SmoothDamp(smoothY, y, smoothYvelocity, turnsmoothing, dt);
    } else {
        smoothX = x;
        smoothY = y;
    }

    lookAngle += smoothX * turnSpeed;
    if (inCover) {
        // The window follows the player's signed yaw once it faces away from world forward.
        const float a = AngleBetween(PlayerForward(), axis::kForward);
        const float signedYaw = a * static_cast<float>(DotOrientation(a));
        // A window authored upside down (min above max) pins the yaw to its lower bound
        // instead of failing.
        lookAngle = std::clamp(lookAngle, signedYaw + coverAngleMin,
                               std::max(signedYaw + coverAngleMin, signedYaw + coverAngleMax));
    }
    // Wrapped to 0 rather than by 360: a jump of the overshoot, not of a whole turn.
    if (lookAngle > 360 || lookAngle < -360) lookAngle = 0;
    transform().SetRotation(AngleAxis(lookAngle, axis::kUp));

    tiltAngle -= smoothY * turnSpeed;
    tiltAngle = std::clamp(tiltAngle, -tiltMin, std::max(-tiltMin, tiltMax));
    if (pivot) pivot->SetLocalRotation(AngleAxis(tiltAngle, axis::kRight));

    if (std::abs(x) > crosshairOffsetWiggle || std::abs(y) > crosshairOffsetWiggle)
        WiggleCrosshairAndCamera(0);
}

void FreeCameraLook::WiggleCrosshairAndCamera(float kickback) {
    if (!crosshairManager || !crosshairManager->activeCrosshair) return;
    Crosshair& c = *crosshairManager->activeCrosshair;
    if (c.allowSpread) {
        c.isSpreadWorking = true;
        c.targetSpread = c.wiggleSpread;
        c.spreadT = 0;
        c.wiggle = true;
    }
    offsetY = kickback;
}

}  // namespace tf
