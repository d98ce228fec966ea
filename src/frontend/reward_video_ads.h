#pragma once
// The coin offer's rewarded video: 50 coins once a video was watched to the end, the coin
// label refreshed and the offer closed. Its button names the placement.
#include "platform/core/reflect.h"

namespace tf {

class GameMenuHandler;

class RewardVideoAds : public Behaviour {
public:
    Ref<GameMenuHandler> gamemenuscript;
    Ref<SceneObject> RewardedPanel;

    void show_Rewarded_Video_AD(int SceneIndex);
    void onRewardedVideoCompleted();
    static void Describe(TypeInfo<RewardVideoAds>& t);
};

}  // namespace tf
