// The offline advert service: availability after loads, cards, and the completion protocol.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/services/app_services.h"
#include "platform/services/offline_advert_service.h"
#include "platform/services/register_types.h"
#include "platform/services/services_system.h"
#include "testkit/test_world.h"

namespace tf {
namespace {

// A component that owns a reward the way the game's menus do.
class RewardOwner final : public Behaviour {
public:
    // Counts handler calls, so an owner that is registered twice shows up as 2 after one video.
    int rewards = 0;
    // The game's steps: remove its handler, add it again, show.
    void Watch(AdvertService& ads, int placement) {
        // Handlers add up rather than replace each other, so the remove keeps this owner at one
        // registration however often Watch runs. On the first call there is nothing to remove, and
        // that has to be accepted.
        ads.RemoveRewardedVideoCompleted(*this);
        // The handler holds a bare pointer to this component. Passing the owner lets the service
        // drop the handler when the owner is destroyed, before it could be called on a dead
        // object.
        ads.AddRewardedVideoCompleted(*this, [this] { ++rewards; });
        ads.ShowRewardedVideo(placement);
    }
};

class Adverts : public ::testing::Test {
protected:
    Adverts() {
        RegisterServicesTypes();
        world.engine().AddSystem(std::make_unique<ServicesSystem>());
    }
    // Takes the settings by value and overwrites the two rewarded times, so a caller can choose
    // the other settings but always gets a 1 s load and a 3 s video. The waits of 1.1 s and 3.1 s
    // in the tests rely on these numbers.
    OfflineAdvertService& Install(OfflineAdvertSettings s = {}) {
        s.rewardedLoadSeconds = 1.0f;
        s.rewardedVideoSeconds = 3.0f;
        auto svc = std::make_unique<OfflineAdvertService>(s);
        // Taken before the move, because svc is null afterwards. The object itself stays where it
        // is, so the reference still holds; tests use it only until their next Install.
        OfflineAdvertService& ref = *svc;
        AdvertService::Install(std::move(svc));
        return ref;
    }
    // Loads a rewarded video and waits until it is there.
    void MakeAvailable(OfflineAdvertService& ads, int placement) {
        ads.LoadRewardedVideo(placement);
        world.Seconds(1.1f);
        // A failed ASSERT leaves only this helper, not the test that called it, so later lines of
        // the test still run.
        ASSERT_TRUE(ads.IsRewardedVideoAvailable(placement));
    }
    test::TestWorld world;
};

TEST_F(Adverts, RewardedVideoIsAvailableOnlyAfterTheLoadDelayAndOnlyOnce) {
    OfflineAdvertService& ads = Install();
    ads.Initialize(true);
    ads.Initialize(true);  // harmless
    EXPECT_FALSE(ads.IsRewardedVideoAvailable(0));
    ads.ShowRewardedVideo(0);  // not ready: nothing shows
    EXPECT_EQ(ads.card(), nullptr);

    ads.LoadRewardedVideo(0);
    world.Seconds(0.5f);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable(0));
    // 0.5 + 0.6 = 1.1 s, just past the 1 s load.
    world.Seconds(0.6f);
    EXPECT_TRUE(ads.IsRewardedVideoAvailable(0));
    EXPECT_FALSE(ads.IsRewardedVideoAvailable(1));  // placements are separate

    ads.ShowRewardedVideo(0);
    ASSERT_NE(ads.card(), nullptr);
    EXPECT_EQ(ads.card()->kind, AdvertCard::Kind::RewardedVideo);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable(0));  // used up
}

TEST_F(Adverts, ClosingEarlyGrantsNothingAndWatchingToTheEndGrantsOnceBetweenFrames) {
    OfflineAdvertService& ads = Install();
    RewardOwner& coins = world.Create("Coins").AddComponent<RewardOwner>();

    MakeAvailable(ads, 2);
    coins.Watch(ads, 2);
    world.Seconds(2.5f);
    // 3.0 - 2.5 leaves 0.5 s; the tolerance allows for time advancing in whole frames.
    EXPECT_NEAR(ads.card()->countdown, 0.5f, 0.02f);
    ads.CloseCard();
    // Runs well past the 0.5 s that were left, so a countdown that carried on after the close
    // would pay out here and be noticed.
    world.Seconds(2.0f);
    EXPECT_EQ(ads.card(), nullptr);
    EXPECT_EQ(coins.rewards, 0);

    MakeAvailable(ads, 2);
    coins.Watch(ads, 2);  // second remove-and-add: still one registration
    EXPECT_EQ(ads.RewardedVideoCompletedHandlerCount(), 1);
    // The countdown runs out inside a frame; the event comes at that frame's end.
    ads.Advance(3.0f);
    // Earning and paying are separate steps: Advance marks the card, but the handler has not run
    // yet.
    EXPECT_TRUE(ads.card()->rewardEarned);
    EXPECT_EQ(coins.rewards, 0);
    world.Frames(1);
    EXPECT_EQ(coins.rewards, 1);
    ads.CloseCard();
    // Neither closing a finished card nor later frames may pay the same video again.
    world.Seconds(1.0f);
    EXPECT_EQ(coins.rewards, 1);
}

TEST_F(Adverts, EveryRegisteredOwnerIsRewardedAndDestroyedOwnersAreDropped) {
    OfflineAdvertService& ads = Install();
    RewardOwner& coins = world.Create("Coins").AddComponent<RewardOwner>();
    RewardOwner& battery = world.Create("Battery").AddComponent<RewardOwner>();
    RewardOwner& twice = world.Create("Twice").AddComponent<RewardOwner>();
    // Added twice without a remove: registered twice, rewarded twice.
    ads.AddRewardedVideoCompleted(twice, [&] { ++twice.rewards; });
    ads.AddRewardedVideoCompleted(twice, [&] { ++twice.rewards; });
    ads.AddRewardedVideoCompleted(coins, [&] { ++coins.rewards; });

    MakeAvailable(ads, 0);
    battery.Watch(ads, 0);
    // One video pays every registration, not just that of the owner who showed it: coins 1,
    // battery 1, twice 2.
    world.Seconds(3.1f);
    EXPECT_EQ(coins.rewards, 1);
    EXPECT_EQ(battery.rewards, 1);
    EXPECT_EQ(twice.rewards, 2);

    ads.RemoveRewardedVideoCompleted(twice);  // takes one registration away
    // Coins never removes its handler; destroying its object has to be enough.
    Destroy(&coins.object());
    ads.CloseCard();
    MakeAvailable(ads, 0);
    // Shown without Watch, so battery is paid through its earlier registration, which outlives the
    // first video.
    ads.ShowRewardedVideo(0);
    world.Seconds(3.1f);
    EXPECT_EQ(battery.rewards, 2);
    EXPECT_EQ(twice.rewards, 3);
    // Of four registrations, one of the two for twice was removed and the one for coins went with
    // its object, leaving battery and one for twice.
    EXPECT_EQ(ads.RewardedVideoCompletedHandlerCount(), 2);
}

TEST_F(Adverts, InterstitialsShowOnlyWhenReadyAndCloseAfterTheirDelay) {
    OfflineAdvertSettings s;
    s.interstitialLoadSeconds = 2.0f;
    s.interstitialCloseSeconds = 1.0f;
    OfflineAdvertService& ads = Install(s);
    // Interstitials need no load call of their own: Initialize starts the first load, which takes
    // 2 s here.
    ads.Initialize(true);
    ads.ShowInterstitial(4);  // not loaded yet: nothing happens
    EXPECT_EQ(ads.card(), nullptr);
    world.Seconds(2.1f);
    ads.ShowInterstitial(4);
    ASSERT_NE(ads.card(), nullptr);
    EXPECT_EQ(ads.card()->placement, 4);
    EXPECT_FALSE(ads.card()->canClose);
    ads.CloseCard();  // too early
    EXPECT_NE(ads.card(), nullptr);
    world.Seconds(1.1f);
    ads.CloseCard();
    EXPECT_EQ(ads.card(), nullptr);
    // Only 1.1 s have passed since the last one was shown, less than the 2 s load.
    ads.ShowInterstitial(0);  // the next one is still loading
    // Refused requests leave no entry, so three calls to ShowInterstitial give one line.
    EXPECT_EQ(ads.shown(), (std::vector<std::string>{"interstitial 4"}));
}

TEST_F(Adverts, HeadlessCardsCloseThemselvesOnceFinished) {
    OfflineAdvertSettings s;
    s.autoClose = true;
    s.interstitialLoadSeconds = 0.5f;
    OfflineAdvertService& ads = Install(s);
    RewardOwner& owner = world.Create("Owner").AddComponent<RewardOwner>();
    ads.Initialize(true);
    world.Seconds(0.6f);
    ads.ShowInterstitial(2);
    ASSERT_NE(ads.card(), nullptr);
    world.Seconds(1.1f);  // past its close delay
    EXPECT_EQ(ads.card(), nullptr);

    MakeAvailable(ads, 0);
    owner.Watch(ads, 0);
    world.Seconds(3.1f);
    // Nobody called CloseCard. A card that closes itself at the end still pays its reward, unlike
    // one closed halfway.
    EXPECT_EQ(ads.card(), nullptr);
    EXPECT_EQ(owner.rewards, 1);
}

TEST_F(Adverts, BannersTakeTheLastRequestAndHide) {
    OfflineAdvertService& ads = Install();
    ads.ShowBanner(5);
    EXPECT_EQ(ads.banner()->width, 320);
    ads.ShowBanner(0, 420, 40);
    EXPECT_EQ(ads.banner()->placement, 0);
    EXPECT_EQ(ads.banner()->width, 420);
    EXPECT_EQ(ads.banner()->height, 40);
    ads.HideBanner();
    EXPECT_EQ(ads.banner(), nullptr);
    ads.ShowBanner(99);  // unknown placement: ignored
    EXPECT_EQ(ads.banner(), nullptr);
    // The call log keeps every request as it was made, even the ignored placement 99, and gives a
    // size only where the caller passed one.
    EXPECT_EQ(ads.calls(), (std::vector<std::string>{"ShowBanner(5)", "ShowBanner(0, 420, 40)",
                                                     "HideBanner()", "ShowBanner(99)"}));
}

TEST_F(Adverts, NoFillAndAdsOffMeanNothingIsEverAvailable) {
    OfflineAdvertSettings noFill;
    // At rate 0 a load runs its full time and still brings nothing, however often it is repeated.
    noFill.fillRate = 0;
    OfflineAdvertService& empty = Install(noFill);
    empty.Initialize(true);
    for (int i = 0; i < 3; ++i) {
        empty.LoadRewardedVideo(1);
        world.Seconds(1.1f);
        EXPECT_FALSE(empty.IsRewardedVideoAvailable(1));
    }

    OfflineAdvertSettings off;
    off.enabled = false;
    OfflineAdvertService& none = Install(off);
    none.Initialize(true);
    none.LoadRewardedVideo(0);
    none.ShowBanner(1);
    world.Seconds(3.0f);
    none.ShowInterstitial(1);
    EXPECT_FALSE(none.IsRewardedVideoAvailable(0));
    EXPECT_EQ(none.banner(), nullptr);
    EXPECT_EQ(none.card(), nullptr);
}

TEST_F(Adverts, HalfFillRateFillsSomeLoadsRepeatably) {
    // Each call installs a new service with the same seed, so both runs draw from the same
    // starting point.
    auto fills = [&] {
        OfflineAdvertSettings s;
        s.fillRate = 0.5f;
        s.seed = 9;
        OfflineAdvertService& ads = Install(s);
        std::string pattern;
        for (int i = 0; i < 40; ++i) {
            ads.LoadRewardedVideo(3);
            ads.Advance(1.0f);
            bool ok = ads.IsRewardedVideoAvailable(3);
            pattern += ok ? '1' : '0';
            if (ok) {
                // Showing uses the video up, so the next round's answer depends on its own load
                // and not on a leftover.
                ads.ShowRewardedVideo(3);
                ads.Advance(3.0f);
                ads.CloseCard();
            }
        }
        return pattern;
    };
    std::string a = fills();
    int ones = static_cast<int>(std::count(a.begin(), a.end(), '1'));
    // About 20 of 40 loads should fill; the bounds accept 11 to 29, enough to tell a half rate
    // from none or all.
    EXPECT_GT(ones, 10);
    EXPECT_LT(ones, 30);
    EXPECT_EQ(a, fills());
}

TEST(AdvertServiceInstance, ConfiguredInstallFollowsTheFileAndTheAdsOffSwitch) {
    test::TestWorld world;
    RegisterServicesTypes();
    ServicesConfig c;
    c.adverts.fillRate = 0.25f;
    AppServices::Configure(c);
    EXPECT_TRUE(OfflineAdvertService::InstallConfigured(false).settings().enabled);
    // The cast to a reference throws if another kind of service is installed, which fails the
    // test.
    EXPECT_EQ(dynamic_cast<OfflineAdvertService&>(AdvertService::Instance()).settings().fillRate,
              0.25f);
    EXPECT_FALSE(OfflineAdvertService::InstallConfigured(true).settings().enabled);
    // The configuration and the service are process-wide and would otherwise reach the next test.
    ResetProcessStatics();
}

TEST(AdvertServiceInstance, IsADisabledOfflineServiceUntilOneIsInstalled) {
    test::TestWorld world;
    RegisterServicesTypes();
    AdvertService::Install(std::make_unique<OfflineAdvertService>());
    ResetProcessStatics();  // tests start clean: the default comes back
    auto* svc = dynamic_cast<OfflineAdvertService*>(&AdvertService::Instance());
    ASSERT_NE(svc, nullptr);
    EXPECT_FALSE(svc->settings().enabled);
}

}  // namespace
}  // namespace tf
