#pragma once
namespace tf {
// The front end's components: the menu's panels, strip, weapon screen, helmet and armour,
// button handlers, settings, loading screens, share and the coin video. Idempotent.
void RegisterFrontendTypes();
}  // namespace tf
