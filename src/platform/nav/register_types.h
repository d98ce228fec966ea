#pragma once
namespace tf {
// Registers NavAgent and NavCrowdController with the type registry. Idempotent.
void RegisterNavTypes();
}  // namespace tf
