#pragma once
// The coin balance and the battery on the menu canvas: created with their first-run defaults
// (50 coins, a full battery), shown, and the battery recharged by a third when the player has
// watched a rewarded video to the end.
#include "platform/core/reflect.h"

namespace tf {

class UiImage;
class UiText;

class GameMenuHandler : public Behaviour {
public:
    Ref<UiText> Coins;                // the coin balance
    Ref<UiImage> HealthBar;           // the battery gauge, fill 0..1
    Ref<SceneObject> HealthBarPanel;  // the recharge offer

    void ShowCoins();
    void ShowHealthBar();
    void RechargeBattery();
    // The recharge offer's button: a rewarded video when one is ready, else a load request.
    void show_Rewarded_Video_AD(int SceneIndex);
    void onRewardedVideoCompletedNew();

    void OnCreate() override;

    static void Describe(TypeInfo<GameMenuHandler>& t);
};

}  // namespace tf
