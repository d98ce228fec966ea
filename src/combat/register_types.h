#pragma once
namespace tf {
// Registers the combat components for content (WeaponManager, HandleShooting, StealthKill).
// Idempotent.
void RegisterCombatTypes();
}  // namespace tf
