#pragma once
namespace tf {
// The front end's components: button handlers, settings, loading screens, share, coin video.
void RegisterFrontendTypes();
}  // namespace tf
