#pragma once
namespace tf {
// Registers the combat components for content (WeaponManager, HandleShooting). Idempotent.
void RegisterCombatTypes();
}  // namespace tf
