#pragma once
namespace tf {
// Registers the player components for content (the hub, its time companion, its siblings, the
// cover marker, the input and button statics). The combat siblings the hub drives
// (WeaponManager, HandleShooting) come with RegisterCombatTypes. Idempotent.
void RegisterPlayerTypes();
}  // namespace tf
