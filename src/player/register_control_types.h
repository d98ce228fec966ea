#pragma once
// Registers the on-screen controls' extra types and rules for content. Idempotent.
namespace tf {
void RegisterControlTypes();
}  // namespace tf
