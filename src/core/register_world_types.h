#pragma once
// Registers the world components (terrain collision) for content. Idempotent.
namespace tf {
void RegisterWorldTypes();
}  // namespace tf
