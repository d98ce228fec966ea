#pragma once
namespace tf {
// Registers the menu front end's components for content. Idempotent.
void RegisterFrontendTypes();
}  // namespace tf
