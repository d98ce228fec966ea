/*
 * Keeps the coin text and the battery gauge in step with the preference store. Creation seeds
 * absent keys and then fills both displays. The recharge runs the other way: a rewarded video
 * reports back through a callback, which raises the stored battery, redraws the gauge from the
 * store and closes the offer.
 */
#include "missions/game_menu_handler.h"

#include <cmath>
#include <string>
#include "ads/rewarded_video.h"

#include "core/preference_keys.h"
#include "missions/coin_balance.h"
#include "platform/core/log.h"
#include "platform/services/advert_service.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace tf {

void GameMenuHandler::OnCreate() {
    // Seeding depends on the key being absent, not on its value, so a balance spent down to 0 is
    // not refilled on the next visit.
    if (!Has(pref::kCoins)) Write(pref::kCoins, pref::kStartingCoins);
    if (!Has(pref::kHealthBar)) Write(pref::kHealthBar, pref::kFullBattery);
    ShowCoins();
    ShowHealthBar();
}

void GameMenuHandler::ShowCoins() {
    if (Coins) Coins->text = std::to_string(coin_balance::Read());
}

namespace {
// The stored battery; a value that is not a number (a damaged store) reads as empty.
float Battery() {
    float b = Read(pref::kHealthBar);
    return std::isfinite(b) ? b : 0.0f;
}
}  // namespace

void GameMenuHandler::ShowHealthBar() {
    if (HealthBar) HealthBar->SetFillAmount(Battery());
}

void GameMenuHandler::RechargeBattery() {
    // The sum starts from Battery(), so a stored NaN counts as 0 and the recharge writes a usable
    // number instead of carrying the NaN on.
    Write(pref::kHealthBar, Battery() + pref::kBatteryPerMissionStart);
    ShowHealthBar();
    if (HealthBarPanel) HealthBarPanel->SetActive(false);
}

void GameMenuHandler::show_Rewarded_Video_AD(int SceneIndex) {
    ads::ShowRewardedVideo(*this, SceneIndex, [this] { onRewardedVideoCompletedNew(); });
}

void GameMenuHandler::onRewardedVideoCompletedNew() { RechargeBattery(); }

void GameMenuHandler::Describe(TypeInfo<GameMenuHandler>& t) {
    t.Field("Coins", &GameMenuHandler::Coins)
        .Field("HealthBar", &GameMenuHandler::HealthBar)
        .Field("HealthBarPanel", &GameMenuHandler::HealthBarPanel)
        .Operation("ShowCoins", &GameMenuHandler::ShowCoins)
        .Operation("ShowHealthBar", &GameMenuHandler::ShowHealthBar)
        .Operation("RechargeBattery", &GameMenuHandler::RechargeBattery)
        .Operation("show_Rewarded_Video_AD", &GameMenuHandler::show_Rewarded_Video_AD)
        .Operation("onRewardedVideoCompletedNew", &GameMenuHandler::onRewardedVideoCompletedNew);
}

}  // namespace tf
