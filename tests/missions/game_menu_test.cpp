// Coins and battery on the menu: first-run defaults, display, the recharge video.
#include <limits>

#include "core/preference_keys.h"
#include "missions/game_menu_handler.h"
#include "outcome_fixture.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace tf::test {
namespace {

// Holds the menu's coin label, battery gauge and recharge offer. A test that needs stored values
// writes them before Create, because the menu takes them up when its host is switched on.
class GameMenu : public OutcomeTest {
protected:
    GameMenuHandler& Create() {
        // The host stays inactive until the three references are set, so the menu does not start
        // with empty fields.
        SceneObject& host = Obj("Menu", nullptr, false);
        auto& menu = host.AddComponent<GameMenuHandler>();
        coins = &Obj("Coins").AddComponent<UiText>();
        gauge = &Obj("Battery").AddComponent<UiImage>();
        offer = &Obj("RechargeOffer");
        menu.Coins = coins;
        menu.HealthBar = gauge;
        menu.HealthBarPanel = offer;
        host.SetActive(true);
        return menu;
    }
    UiText* coins;
    UiImage* gauge;
    SceneObject* offer;
};

TEST_F(GameMenu, TheFirstRunCreates50CoinsAndAFullBattery) {
    Create();
    EXPECT_EQ(Prefs::GetInt("Coins"), 50);
    EXPECT_EQ(Prefs::GetFloat("HealthBar"), 1.0f);
    EXPECT_EQ(coins->text, "50");
    EXPECT_EQ(gauge->fillAmount, 1.0f);
}

// A stored zero battery must not be mistaken for a missing one and refilled to 1. The debt of -20
// stays in the preferences; just the display is raised to 0.
TEST_F(GameMenu, StoredValuesAreKeptAndANegativeBalanceShowsAsZero) {
    Prefs::SetInt("Coins", -20);
    Prefs::SetFloat("HealthBar", 0.0f);
    Create();
    EXPECT_EQ(Prefs::GetInt("Coins"), -20);
    EXPECT_EQ(coins->text, "0");
    EXPECT_EQ(gauge->fillAmount, 0.0f);
}

TEST_F(GameMenu, OnlyAVideoWatchedToTheEndRechargesTheBatteryByAThird) {
    Prefs::SetFloat("HealthBar", 0.0f);
    auto& menu = Create();
    // No video ready: a load is asked for and nothing else happens.
    menu.show_Rewarded_Video_AD(1);
    EXPECT_EQ(adverts->calls.back(), "load 1");
    EXPECT_EQ(AdvertService::Instance().RewardedVideoCompletedHandlerCount(), 0);
    // Ready: shown, but abandoned (no completion) gives nothing.
    adverts->videoReady = true;
    menu.show_Rewarded_Video_AD(1);
    // If the second tap registered again, one completion would add two thirds instead of one.
    menu.show_Rewarded_Video_AD(1);  // registered once however often it is tapped
    EXPECT_EQ(adverts->calls.back(), "show 1");
    EXPECT_EQ(AdvertService::Instance().RewardedVideoCompletedHandlerCount(), 1);
    world.Frames(2);
    EXPECT_EQ(Prefs::GetFloat("HealthBar"), 0.0f);
    EXPECT_TRUE(offer->activeSelf());
    // Watched to the end: the event, between frames, recharges once.
    AdvertService::Instance().QueueRewardedVideoCompleted();
    // Queuing alone is not the delivery: the handler runs when the events are dispatched, so the
    // battery is read after this call.
    AdvertService::Instance().DispatchEvents();
    EXPECT_NEAR(Prefs::GetFloat("HealthBar"), 0.33333334f, 1e-7);
    EXPECT_NEAR(gauge->fillAmount, 0.33333334f, 1e-7);
    EXPECT_FALSE(offer->activeSelf());
}

// The recharge has to start from 0 too: adding a third to a value that is not a number would leave
// it not a number for good.
TEST_F(GameMenu, ABatteryThatIsNotANumberReadsAsEmpty) {
    Prefs::SetFloat("HealthBar", std::numeric_limits<float>::quiet_NaN());
    auto& menu = Create();
    EXPECT_EQ(gauge->fillAmount, 0.0f);
    menu.RechargeBattery();
    EXPECT_NEAR(Prefs::GetFloat("HealthBar"), 0.33333334f, 1e-7);
}

// From a full 1.0, three recharges of a third store 2.0, while the gauge's fill stops at 1.
TEST_F(GameMenu, RechargesAreNotCappedButTheGaugeShowsFull) {
    auto& menu = Create();
    for (int i = 0; i < 3; ++i) menu.RechargeBattery();
    EXPECT_NEAR(Prefs::GetFloat("HealthBar"), 2.0f, 1e-6);
    EXPECT_EQ(gauge->fillAmount, 1.0f);
}

}  // namespace
}  // namespace tf::test
