#pragma once
// Registers the player's animation pieces that are not hub siblings (the weapon-selection IK, the state hooks) for content. Idempotent.
namespace tf {
void RegisterPlayerAnimTypes();
}  // namespace tf
