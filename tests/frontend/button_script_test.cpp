// The button handlers of both scenes: which panels each shows and hides, what it writes and
// loads, the banners and interstitials it asks for, pause and the back key.
#include "frontend/button_script.h"
#include "combat/item_pickup_behaviour.h"
#include "core/preference_keys.h"
#include "frontend_fixture.h"
#include "platform/audio/audio_listener.h"
#include "platform/content/scene_manager.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/services/app_services.h"

namespace tf::test {
namespace {

class Buttons : public FrontendTest {
protected:
    // A ButtonScript with every panel (all hidden but the top panel), in a scene of the build
    // list so a reload knows its name.
    ButtonScript& Create(const char* scene = "Level") {
        // Loading the scene comes first because a load discards the objects of the scene before
        // it. A test may call Create repeatedly, but references from an earlier call are then dead
        // and `host` follows the newest canvas.
        SceneManager::LoadNow(world.engine(), scene);
        host = &Obj("Canvas", nullptr, false);
        auto& b = host->AddComponent<ButtonScript>();
        // Panels are made as children of the host, under the names that Shown and Panel later
        // search for.
        auto panel = [&](const char* name, bool on = false) {
            SceneObject& o = Obj(name, &host->transform(), on);
            return Ref<SceneObject>(&o);
        };
        b.TopPanel = panel("Top", true);
        b.QuitPanel = panel("Quit");
        b.RateUsPanel = panel("RateUs");
        b.StorePanel = panel("Store");
        b.SettingPanel = panel("Settings");
        b.HelmetAndArmorPanel = panel("HelmetAndArmor");
        b.RewardVideoPanel = panel("RewardVideo");
        b.GameOverPanel = panel("GameOver");
        b.LoadingPanel = panel("Loading");
        b.LoadingPanel2 = panel("Loading2");
        // This button and the minimap start visible because the handlers under test hide them, and
        // a panel that began hidden would prove nothing.
        b.WatchAddButton = panel("WatchAdd", true);
        b.PausePanel = {panel("PauseA"), panel("PauseB")};
        b.MiniMapObj = {panel("MiniMap", true)};
        host->SetActive(true);
        world.Frames(1);
        // Activating the script already makes advert calls of its own. Dropping them leaves a list
        // that holds only what the tested handler asks for.
        adverts->calls.clear();
        return b;
    }
    bool Shown(const char* name) { return Panel(name).activeSelf(); }
    // A missing name is recorded as a failure and the host is returned in its place, so the
    // caller's chained call doesn't go through a null pointer.
    SceneObject& Panel(const char* name) {
        Transform* t = host->transform().Find(name);  // finds inactive panels too
        EXPECT_NE(t, nullptr) << name;
        return t ? t->object() : *host;
    }
    SceneObject* host = nullptr;
};

// Builds the script by hand because Create clears the advert calls that this test wants to see.
// Time is stopped beforehand, so a scale of 1 can only come from the script's creation.
TEST_F(Buttons, CreationInitialisesTheAdvertsHidesTheBannerAndRunsTime) {
    Time::SetTimeScale(0);
    SceneManager::LoadNow(world.engine(), "Level");
    auto& b = Obj("Canvas").AddComponent<ButtonScript>();
    EXPECT_EQ(ButtonScript::Instance.get(), &b);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(adverts->calls, (std::vector<std::string>{"init", "hide banner"}));
}

TEST_F(Buttons, MenuDialogsShowTheirPanelsAndBanners) {
    struct Case {
        void (ButtonScript::*handler)();
        std::vector<const char*> shown, hidden;
        std::vector<std::string> adverts;
    } cases[] = {
        {&ButtonScript::Quit, {"Quit"}, {"Top"}, {"hide banner", "banner 0 420x40"}},
        {&ButtonScript::Quit_Yes, {}, {}, {"hide banner"}},
        {&ButtonScript::SettingButton_MainMenu,
         {"Settings"},
         {"Top"},
         {"hide banner", "banner 0 420x40"}},
        {&ButtonScript::SettingButton_MainMenu_Select, {"Top"}, {"Settings"}, {"hide banner"}},
        {&ButtonScript::HelmetAndArmorButton,
         {"HelmetAndArmor"},
         {},
         {"hide banner", "banner 0 420x40"}},
        {&ButtonScript::RateUsMenu, {"RateUs"}, {"Top"}, {}},
        {&ButtonScript::No_RateUs, {"Top"}, {"RateUs"}, {}},
        {&ButtonScript::VisitStorePanel, {"Store"}, {}, {}},
        {&ButtonScript::No_VisitStore, {}, {"Store"}, {}},
        {&ButtonScript::ShowRewardedAdsPanel, {"RewardVideo"}, {}, {}},
    };
    // Each case gets a new scene and canvas, so panels changed by one handler can't affect the
    // next.
    for (const Case& c : cases) {
        auto& b = Create("MainMenu");
        SCOPED_TRACE(c.shown.empty() ? "quit yes" : c.shown.front());
        // The panel expected to be hidden is shown first. Settings, for example, starts hidden, so
        // without this step the check would pass even if the handler did nothing.
        if (c.hidden.size()) Panel(c.hidden[0]).SetActive(true);
        (b.*c.handler)();
        for (const char* n : c.shown) EXPECT_TRUE(Shown(n)) << n;
        for (const char* n : c.hidden) EXPECT_FALSE(Shown(n)) << n;
        // The whole list is compared, so an empty expectation means that the handler must make no
        // advert call at all.
        EXPECT_EQ(adverts->calls, c.adverts);
    }
}

// Six rounds cover the cycle twice: rounds 1, 2, 4 and 5 ask for placement 0, rounds 3 and 6 for
// placement 4. The banner calls made by the same dialogs are filtered out.
TEST_F(Buttons, TheQuitDialogsNoShowsEveryThirdInterstitialAtTheAlternativePlacement) {
    auto& b = Create("MainMenu");
    for (int i = 0; i < 6; ++i) {
        b.Quit();
        b.Quit_No();
        EXPECT_TRUE(Shown("Top"));
        EXPECT_FALSE(Shown("Quit"));
    }
    EXPECT_EQ(adverts->Only("interstitial"),
              (std::vector<std::string>{"interstitial 0", "interstitial 0", "interstitial 4",
                                        "interstitial 0", "interstitial 0", "interstitial 4"}));
}

TEST_F(Buttons, QuitYesQuitsTheApplication) {
    auto& b = Create("MainMenu");
    b.Quit_Yes();
    // Only the request is checked; the engine records it and the test process keeps running.
    EXPECT_TRUE(world.engine().quitRequested());
}

TEST_F(Buttons, RatingWritesTheKeyAndOpensTheConfiguredStorePagesEvenWhenNothingOpens) {
    ServicesConfig config;
    config.storeLinks[StoreLink::GamePage] = "https://store.example.com/game";
    config.storeLinks[StoreLink::MakerSearch] = "https://store.example.com/search?maker";
    config.storeLinks[StoreLink::PartnerSearch] = "https://store.example.com/search?partner";
    AppServices::Configure(config);
    auto& b = Create("MainMenu");
    b.RateUsMenu();
    b.RateUsButton();
    EXPECT_EQ(Prefs::GetInt("UserRateIt"), 1);
    EXPECT_FALSE(Shown("RateUs"));
    EXPECT_TRUE(Shown("Top"));
    b.Yes_VisitStore();
    b.PartnerGames();
    // The order matters here: rating opens the game page, then the store button and the partner
    // button open their own search pages.
    EXPECT_EQ(AppServices::openedAddresses(),
              (std::vector<std::string>{config.storeLinks[StoreLink::GamePage],
                                        config.storeLinks[StoreLink::MakerSearch],
                                        config.storeLinks[StoreLink::PartnerSearch]}));
    // No addresses configured: the store cannot open, and rating still counts.
    AppServices::Reset();
    // The first half already stored a 1 under this key, so it has to be erased or the last check
    // would pass without the button doing anything.
    Prefs::DeleteAll();
    Create("MainMenu").RateUsButton();
    EXPECT_EQ(Prefs::GetInt("UserRateIt"), 1);
}

TEST_F(Buttons, TheFirstRunDifficultyButtonsStoreTheLevelAndStartTheMission) {
    for (auto [handler, level] : {std::pair{&ButtonScript::Easy, 0},
                                  {&ButtonScript::Medium, 1},
                                  {&ButtonScript::Hard, 2}}) {
        // Clearing the preferences in each pass keeps the level and first-run flag of the previous
        // button from satisfying the checks. The level name has to be written after this, since it
        // would be erased too.
        Prefs::DeleteAll();
        Prefs::SetString("LevelName", "Level");
        auto& b = Create("MainMenu");
        (b.*handler)();
        world.Frames(1);
        // The default of -1 tells a missing key apart from Easy, whose stored level is 0.
        EXPECT_EQ(Prefs::GetInt("DifficultyLevel", -1), level);
        EXPECT_EQ(Prefs::GetInt("FirstTime"), 1);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Level");
    }
    // A damaged "LevelName" still starts the gameplay scene.
    Prefs::SetString("LevelName", "../Nowhere");
    Create("MainMenu").Easy();
    world.Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Level");
}

TEST_F(Buttons, TheSettingsDifficultyButtonsWriteOnlyTheLevel) {
    auto& b = Create("MainMenu");
    for (auto [handler, level] : {std::pair{&ButtonScript::Hard_Setting, 2},
                                  {&ButtonScript::Medium_Setting, 1},
                                  {&ButtonScript::Easy_Setting, 0}}) {
        (b.*handler)();
        EXPECT_EQ(Prefs::GetInt("DifficultyLevel", -1), level);
    }
    EXPECT_FALSE(Prefs::HasKey("FirstTime"));
    // One frame is enough for a requested scene change to happen, as the first-run test shows, so
    // still being in the menu means that none was requested.
    world.Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
}

// Counts what a frozen game must not do.
struct Ticker : Behaviour {
    int steps = 0, scheduled = 0;
    void OnPhysicsStep() override { ++steps; }
    void Tick() { ++scheduled; }
    // Registers Tick under the string that ScheduleRepeating is given below. The type itself has
    // to be registered before the component is added and scheduled.
    static void Describe(TypeInfo<Ticker>& t) { t.Operation("Tick", &Ticker::Tick); }
};

TEST_F(Buttons, PauseFreezesTheGameAndSilencesItAndResumeUndoesBoth) {
    RegisterType<Ticker>("Ticker");
    auto& b = Create();
    auto& listener = Obj("Camera").AddComponent<AudioListener>();
    auto& ticker = Obj("Ticker").AddComponent<Ticker>();
    ticker.ScheduleRepeating("Tick", 0.1f, 0.1f);
    b.Pause();
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(Shown("PauseA"));
    EXPECT_TRUE(Shown("PauseB"));
    EXPECT_FALSE(Shown("MiniMap"));
    EXPECT_FALSE(listener.enabled());
    EXPECT_EQ(adverts->Take(), (std::vector<std::string>{"hide banner", "banner 5"}));
    // The frames go on for a second while game time stands still, so both counters staying at 0
    // shows that physics steps and scheduled calls are stopped by the time scale.
    world.Seconds(1);
    EXPECT_EQ(ticker.steps, 0);
    EXPECT_EQ(ticker.scheduled, 0);

    b.Resume();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Shown("PauseA"));
    EXPECT_TRUE(Shown("MiniMap"));
    EXPECT_TRUE(listener.enabled());
    EXPECT_EQ(adverts->Take(), (std::vector<std::string>{"hide banner"}));
    world.Seconds(1);
    // The bounds leave a little slack. At 0.02 s a step, one second gives about 50 physics steps,
    // and a 0.1 s period gives about 10 scheduled calls.
    EXPECT_GT(ticker.steps, 40);
    EXPECT_GE(ticker.scheduled, 9);

    // Sound switched off in the settings stays off after a resume.
    Prefs::SetInt("Sound", 2);
    // The listener was on before this second pause, so finding it off afterwards shows that Resume
    // goes by the stored setting and not by the state before the pause.
    b.Pause();
    b.Resume();
    EXPECT_FALSE(listener.enabled());
}

TEST_F(Buttons, RetryShowsALoadingPanelAndReloadsTheMission) {
    auto& b = Create();
    // With the first loading panel unset, Retry has to cope with the empty reference and still
    // show the second one.
    b.LoadingPanel.reset();
    // Pausing first sets the time scale to 0, so the later check for 1 shows that Retry starts
    // time again.
    b.Pause();
    b.Retry();
    EXPECT_TRUE(Shown("Loading2"));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(adverts->calls.back(), "hide banner");
    // The panel is checked before this frame because the reload replaces the scene, after which
    // `host` and `b` no longer refer to live objects.
    world.Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Level");
    EXPECT_EQ(world.scene().Find("Canvas"), nullptr);  // a fresh copy of the scene
}

TEST_F(Buttons, MainMenuAndTheBackKeyGoToTheStartScene) {
    Create().MainMenu();
    EXPECT_EQ(Time::timeScale(), 1);
    world.Frames(5);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Loading");
    // The back key, in the menu and during a paused mission.
    for (const char* scene : {"MainMenu", "Level"}) {
        auto& b = Create(scene);
        // The game is paused in both scenes, so the back key has to work while the time scale is
        // 0.
        b.Pause();
        Input::FeedKey("Escape", true);
        world.Frames(1);
        // The key is released and a frame is run, so that the next pass begins with a new press
        // instead of a key still held down.
        Input::FeedKey("Escape", false);
        world.Frames(1);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Loading") << scene;
    }
}

TEST_F(Buttons, NextOpensTheMenuOnTheMissionStrip) {
    Create().NextButton();
    world.Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
    // The panel number is kept in the preferences, which survive the scene change, and it is read
    // here after the menu has replaced the mission.
    EXPECT_EQ(Prefs::GetInt("PanelNumber"), 4);
    EXPECT_EQ(adverts->calls, (std::vector<std::string>{"hide banner"}));
}

TEST_F(Buttons, TheDelayedHandlersRunTwoSecondsLater) {
    auto& b = Create();
    b.GameOverFunc();
    // The two waits bracket the delay: nothing is shown at 1.9 s, and the panel is up by 2.1 s.
    world.Seconds(1.9f);
    EXPECT_FALSE(Shown("GameOver"));
    world.Seconds(0.2f);
    EXPECT_TRUE(Shown("GameOver"));
    // This handler is tried last because it ends with time stopped, and scheduled calls don't run
    // then.
    b.SettingButton();
    world.Seconds(2.05f);
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(Buttons, TheAmmunitionVideoRefillsOnlyWhenWatchedToTheEnd) {
    auto& b = Create();
    b.WatchAdd();
    EXPECT_EQ(adverts->Take(), (std::vector<std::string>{"load 0"}));
    EXPECT_TRUE(Shown("WatchAdd"));
    adverts->videoReady = true;
    b.WatchAdd();
    // Asking twice shows the video twice but leaves a single completion handler, so one finished
    // video can't reward the same button twice.
    b.WatchAdd();
    EXPECT_EQ(adverts->Take(), (std::vector<std::string>{"show 0", "show 0"}));
    EXPECT_EQ(AdvertService::Instance().RewardedVideoCompletedHandlerCount(), 1);
    // Three frames pass with no completion signal, which stands for a video that was not watched
    // to the end.
    world.Frames(3);
    EXPECT_TRUE(Shown("WatchAdd"));  // abandoned: nothing
    FinishVideo();
    EXPECT_FALSE(Shown("WatchAdd"));
}

}  // namespace
}  // namespace tf::test
