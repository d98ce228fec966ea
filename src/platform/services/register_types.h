#pragma once
namespace tf {
// Registers MinimapMarker and MinimapView, and the services' process-wide reset (advert
// service, configuration, share notice) for ResetProcessStatics.
void RegisterServicesTypes();
}  // namespace tf
