#pragma once
namespace tf {
// Registers MinimapMarker, MinimapView and MinimapGraphic, and the services' process-wide reset
// (advert service, configuration, share notice) for ResetProcessStatics.
void RegisterServicesTypes();
}  // namespace tf
