/*
 * Gates the advert service on availability: without a ready video it requests a load and leaves
 * the owner's handler untouched, otherwise it replaces that handler and starts the video.
 */
#include "ads/rewarded_video.h"

#include "platform/core/log.h"
#include "platform/services/advert_service.h"

namespace tf::ads {

bool ShowRewardedVideo(Component& owner, int placement, std::function<void()> onCompleted) {
    Log("Rewarded Video Ad Function");
    AdvertService& service = AdvertService::Instance();
    if (!service.IsRewardedVideoAvailable(placement)) {
        service.LoadRewardedVideo(placement);
        return false;
    }
    // Removing comes first so an owner that asks again does not collect handlers and get rewarded
    // twice for one video.
    service.RemoveRewardedVideoCompleted(owner);
    service.AddRewardedVideoCompleted(owner, std::move(onCompleted));
    service.ShowRewardedVideo(placement);
    return true;
}

}  // namespace tf::ads
