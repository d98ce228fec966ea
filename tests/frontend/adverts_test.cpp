// Rewarded videos and the advert switch: rewards only from a video watched to the end, one
// completed video paying every registered owner, and `--ads off` removing every advert.
#include "frontend/button_script.h"
#include "frontend/enableads_on_loading.h"
#include "frontend/reward_video_ads.h"
#include "frontend_fixture.h"
#include "missions/game_menu_handler.h"
#include "platform/content/scene_manager.h"
#include "platform/prefs/prefs.h"
#include "platform/services/offline_advert_service.h"
#include "platform/services/services_system.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace tf::test {
namespace {

// Gives the tests two owners of rewarded videos on one host: the menu for the battery and the coin
// script, which is linked back to the menu.
class Rewards : public FrontendTest {
protected:
    void SetUp() override {
        // The host is created inactive and switched on only after the labels, panels and links are
        // set, so its components never become active half wired.
        SceneObject& host = Obj("Menu", nullptr, false);
        menu = &host.AddComponent<GameMenuHandler>();
        menu->Coins = &Obj("CoinLabel").AddComponent<UiText>();
        menu->HealthBar = &Obj("Battery").AddComponent<UiImage>();
        menu->HealthBarPanel = &Obj("RechargeOffer");
        coinOffer = &Obj("CoinOffer");
        coins = &host.AddComponent<RewardVideoAds>();
        coins->gamemenuscript = menu;
        coins->RewardedPanel = coinOffer;
        host.SetActive(true);
    }
    GameMenuHandler* menu = nullptr;
    RewardVideoAds* coins = nullptr;
    SceneObject* coinOffer = nullptr;
};

// Follows one purchase through three states. With no video ready the call only loads, with one
// ready it only shows, and the balance moves from 50 to 100 when the video is finished.
TEST_F(Rewards, ACoinVideoPaysExactlyFiftyOnlyOnceWatchedToTheEnd) {
    coins->show_Rewarded_Video_AD(3);
    EXPECT_EQ(adverts->Take(), (std::vector<std::string>{"load 3"}));
    EXPECT_EQ(Prefs::GetInt("Coins"), 50);
    adverts->videoReady = true;
    coins->show_Rewarded_Video_AD(3);
    EXPECT_EQ(adverts->Take(), (std::vector<std::string>{"show 3"}));
    // Two frames without a completion signal show that starting a video pays nothing by itself.
    world.Frames(2);
    EXPECT_EQ(Prefs::GetInt("Coins"), 50);
    FinishVideo();
    EXPECT_EQ(Prefs::GetInt("Coins"), 100);
    EXPECT_EQ(menu->Coins->text, "100");
    EXPECT_FALSE(coinOffer->activeSelf());
}

// The first video finds only the coin owner, so coins go from 50 to 100. The second finds both
// owners, so coins reach 150 and the battery rises once, from 0 to a third.
TEST_F(Rewards, OneCompletedVideoPaysEveryOwnerThatWasRegistered) {
    // Starting from an empty battery makes the final value exactly one reward, so a second payment
    // would show.
    Prefs::SetFloat("HealthBar", 0.0f);
    adverts->videoReady = true;
    coins->show_Rewarded_Video_AD(3);
    FinishVideo();
    menu->show_Rewarded_Video_AD(1);
    FinishVideo();  // the coin registration stays: the battery video pays coins too
    EXPECT_EQ(Prefs::GetInt("Coins"), 150);
    EXPECT_NEAR(Prefs::GetFloat("HealthBar"), 0.33333334f, 1e-6);
}

// The real offline service, driven by the engine's frames.
class OfflineAdverts : public FrontendTest {
protected:
    // Fixed durations make the waits below predictable: 0.6 s outlasts the 0.5 s load, and 1.1 s
    // outlasts the 1 s video.
    OfflineAdvertService& Install(bool enabled) {
        OfflineAdvertSettings s;
        s.enabled = enabled;
        s.fillRate = 1;
        s.rewardedLoadSeconds = 0.5f;
        s.rewardedVideoSeconds = 1;
        auto service = std::make_unique<OfflineAdvertService>(s);
        // The reference is taken before the move, because the local pointer is empty afterwards.
        // The installed service stays owned by AdvertService.
        auto& ref = *service;
        AdvertService::Install(std::move(service));
        world.engine().AddSystem(std::make_unique<ServicesSystem>());
        return ref;
    }
};

TEST_F(OfflineAdverts, TheAmmunitionVideoOfTheOfflineServiceRewardsOnlyAFullWatch) {
    auto& ads = Install(true);
    SceneManager::LoadNow(world.engine(), "Level");
    SceneObject& watch = Obj("WatchAdd");
    auto& b = Obj("Canvas").AddComponent<ButtonScript>();
    b.WatchAddButton = &watch;
    b.WatchAdd();  // nothing ready: a load starts
    EXPECT_EQ(ads.card(), nullptr);
    world.Seconds(0.6f);
    b.WatchAdd();
    ASSERT_NE(ads.card(), nullptr);
    // Closing the card ends the first watch early. The two frames that follow give a wrongly
    // granted reward the chance to hide the button before it is checked.
    ads.CloseCard();  // closed early: nothing
    world.Frames(2);
    EXPECT_TRUE(watch.activeSelf());
    // The second attempt goes through the same calls and waits again, this time letting the whole
    // video run, and only then does the button disappear.
    b.WatchAdd();
    world.Seconds(0.6f);
    b.WatchAdd();
    world.Seconds(1.1f);
    EXPECT_FALSE(watch.activeSelf());
}

TEST_F(OfflineAdverts, AdsOffShowsNothingAtAnyCallSiteAndNeverRewards) {
    auto& ads = Install(false);
    Prefs::SetInt("FirstTime", 1);
    SceneManager::LoadNow(world.engine(), "MainMenu");
    SceneObject& watch = Obj("WatchAdd");
    auto& b = Obj("Canvas").AddComponent<ButtonScript>();
    b.WatchAddButton = &watch;
    b.Quit();
    EXPECT_EQ(ads.banner(), nullptr);
    // Three refusals are needed because the third one asks for a different interstitial placement
    // from the first two, so both requests are exercised.
    for (int i = 0; i < 3; ++i) b.Quit_No();
    b.HelmetAndArmorButton();
    b.Pause();
    EXPECT_EQ(ads.banner(), nullptr);
    // Pause stops game time, so it is undone before the timed waits below.
    b.Resume();
    // With adverts on, the first pass would load a video and the second would play it through in
    // its 1 s wait, so a button still visible after three passes means no reward came.
    for (int i = 0; i < 3; ++i) {
        b.WatchAdd();
        world.Seconds(1);
    }
    EXPECT_TRUE(watch.activeSelf());  // read now: the switch below destroys the menu's objects
    // Last, the background load and its interstitial: its switch ends the menu scene.
    Obj("WeaponLoading").AddComponent<EnableadsOnLoading>();
    world.Frames(20);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Level");
    EXPECT_EQ(ads.card(), nullptr);
    EXPECT_TRUE(ads.shown().empty());
}

}  // namespace
}  // namespace tf::test
