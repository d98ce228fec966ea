#pragma once
namespace tf {
// Registers the player components for content (the hub, its time companion, its siblings, the
// cover marker, the input and button statics), and the combat siblings the hub drives.
// Idempotent.
void RegisterPlayerTypes();
}  // namespace tf
