#pragma once
namespace tf {
// Registers the soldiers' components for content. Idempotent.
void RegisterEnemyTypes();
}  // namespace tf
