/*
 * Registers the minimap types under their names and ties the services' process-wide state into the
 * statics reset.
 */
#include "platform/services/register_types.h"

#include "platform/services/advert_service.h"
#include "platform/services/app_services.h"
#include "platform/services/minimap_graphic.h"
#include "platform/services/minimap_marker.h"
#include "platform/services/minimap_view.h"
#include "platform/services/share_sheet.h"

namespace tf {

void RegisterServicesTypes() {
    RegisterType<MinimapMarker>("MinimapMarker");
    RegisterType<MinimapView>("MinimapView");
    RegisterType<MinimapGraphic>("MinimapGraphic");
    // Repeated calls register the types again but add the reset callback once, so one reset does
    // not run it several times.
    static bool resetAdded = false;
    if (!resetAdded) {
        resetAdded = true;
        AddStaticsReset([] {
            AdvertService::Install(nullptr);
            AppServices::Reset();
            ShareSheet::Reset();
        });
    }
}

}  // namespace tf
