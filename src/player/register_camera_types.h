#pragma once
namespace tf {
// Registers the camera rig (Pivot, FreeCameraLook, ShakeCamera) and the crosshair (Crosshair,
// CrosshairManager). The takedown and the target lock the rig reads are registered by their
// own libraries (RegisterCombatTypes, RegisterEnemyTypes). Idempotent.
void RegisterCameraTypes();
}  // namespace tf
