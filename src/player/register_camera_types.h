#pragma once
namespace tf {
// Registers the camera rig (Pivot, FreeCameraLook, ShakeCamera), the crosshair (Crosshair,
// CrosshairManager) and the collaborators the rig reads (StealthKill, LookTarget). Idempotent.
void RegisterCameraTypes();
}  // namespace tf
