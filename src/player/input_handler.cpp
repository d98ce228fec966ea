#include "player/input_handler.h"

#include "combat/weapon_manager.h"
#include "player/crosshair_manager.h"
#include "player/free_camera_look.h"
#include "player/state_manager.h"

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

// The behaviour below is being written; these keep the tree building meanwhile.
void InputHandler::OnStart() {}
void InputHandler::OnPhysicsStep() {}
void InputHandler::HandleInput() {}
void InputHandler::UpdateStates() {}
void InputHandler::HandleShake() {}
void InputHandler::CameraCollision(LayerMask) {}
void InputHandler::SniperOn() {}
void InputHandler::SniperOff() {}
void InputHandler::ButtonProb() { AimProb = !AimProb; }

}  // namespace tf
