#pragma once
namespace tf {
// Registers the game core's components for content (GameManager). Idempotent.
void RegisterCoreGameTypes();
}  // namespace tf
