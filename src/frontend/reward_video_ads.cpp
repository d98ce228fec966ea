/*
 * Starts a rewarded video and pays out coins from its completion callback. The button's SceneIndex
 * is passed through unchanged, and the payout happens only in onRewardedVideoCompleted.
 */
#include "frontend/reward_video_ads.h"

#include "ads/ad_placements.h"
#include "ads/rewarded_video.h"
#include "missions/coin_balance.h"
#include "missions/game_menu_handler.h"

namespace tf {

void RewardVideoAds::show_Rewarded_Video_AD(int SceneIndex) {
    // The lambda holds a plain this pointer, so it may run only while this component exists.
    ads::ShowRewardedVideo(*this, SceneIndex, [this] { onRewardedVideoCompleted(); });
}

void RewardVideoAds::onRewardedVideoCompleted() {
    // Credited before ShowCoins, so the label is refreshed after the balance has changed.
    coin_balance::Add(ads::kRewardedCoins);
    if (gamemenuscript) gamemenuscript->ShowCoins();
    if (RewardedPanel) RewardedPanel->SetActive(false);
}

void RewardVideoAds::Describe(TypeInfo<RewardVideoAds>& t) {
    t.Field("gamemenuscript", &RewardVideoAds::gamemenuscript)
        .Field("RewardedPanel", &RewardVideoAds::RewardedPanel)
        .Operation("show_Rewarded_Video_AD", &RewardVideoAds::show_Rewarded_Video_AD)
        .Operation("onRewardedVideoCompleted", &RewardVideoAds::onRewardedVideoCompleted);
}

}  // namespace tf
