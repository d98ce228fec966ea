#pragma once
namespace tf {
// Registers the missions' components for content (the bootstrap GameManager). Idempotent.
void RegisterMissionTypes();
}  // namespace tf
