#include "ads/interstitial_cadence.h"

#include "platform/services/advert_service.h"

namespace tf::ads {

int InterstitialWithCadence(int& counter, int regular, int everyThird) {
    // Saturate instead of wrapping: a run long enough to pass the largest int keeps counting
    // in thirds from there rather than going negative.
    if (counter < 2147483646) counter += 1;
    int placement = counter % 3 == 0 ? everyThird : regular;
    AdvertService::Instance().ShowInterstitial(placement);
    return placement;
}

}  // namespace tf::ads
