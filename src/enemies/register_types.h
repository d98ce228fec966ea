#pragma once
namespace tf {
// Registers the enemies' components for content (the target marking the player reads:
// LookTarget, CursorAndEnemyHealthEnable). Idempotent.
void RegisterEnemyTypes();
}  // namespace tf
