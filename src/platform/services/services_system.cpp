/*
 * Steps the advert clock and the share notice by the unscaled frame time, dispatching advert
 * events after the clock has moved.
 */
#include "platform/services/services_system.h"

#include "platform/core/time.h"
#include "platform/services/advert_service.h"
#include "platform/services/share_sheet.h"

namespace tf {

void ServicesSystem::EndFrame(Scene&) {
    float dt = Time::unscaledDeltaTime();
    AdvertService& ads = AdvertService::Instance();
    ads.Advance(dt);
    ads.DispatchEvents();
    ShareSheet::Advance(dt);
}

}  // namespace tf
