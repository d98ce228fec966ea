// The loading screens: the start scene's hand-over, the first-entry bar, the background load
// of the gameplay scene with its interstitial and held switch, and the hints.
#include <algorithm>

#include "frontend/enableads_on_loading.h"
#include "frontend/load_menu.h"
#include "frontend/loading_bar.h"
#include "frontend/random_text_at_loading.h"
#include "frontend_fixture.h"
#include "platform/content/scene_manager.h"
#include "platform/core/time.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace tf::test {
namespace {

using Loading = FrontendTest;

TEST_F(Loading, TheStartSceneRunsTimeAgainAndOpensTheMenuFourSecondsLater) {
    SceneManager::LoadNow(world.engine(), "Loading");
    // Scaled time stands still at 0, so a loader that did not restore the scale first could wait
    // forever.
    Time::SetTimeScale(0);  // arriving from a paused mission
    Obj("Loader").AddComponent<LoadMenu>();
    world.Frames(1);
    EXPECT_EQ(Time::timeScale(), 1);
    // The two waits stand on either side of the four-second mark: just under 4 seconds with the
    // frame above, then about 4.2.
    world.Seconds(3.9f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Loading");
    world.Seconds(0.3f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
}

TEST_F(Loading, TheFirstEntryBarFillsAtItsSpeedAndHandsOverToTheMainMenu) {
    SceneObject& panel = Obj("LoadingPanel");
    SceneObject& menu = Obj("MainMenuPanel", nullptr, false);
    SceneObject& barObj = Obj("Bar", &panel.transform(), false);
    auto& fill = Obj("Fill", &barObj.transform()).AddComponent<UiImage>();
    // Starts part-filled so that the reset to 0 is visible. The reset happens during SetActive,
    // before a frame has run.
    fill.fillAmount = 0.7f;
    auto& bar = barObj.AddComponent<LoadingBar>();
    bar.loadingbar = &fill;
    // Half the bar each second fills it in 2 seconds: it stands near 0.95 after 1.9 seconds and is
    // full by 2.05.
    bar.speed = 0.5f;
    barObj.AddComponent<DisableLoadingPanel>().MainMenu = &menu;
    barObj.SetActive(true);
    EXPECT_EQ(fill.fillAmount, 0);
    world.Seconds(1.9f);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_FALSE(menu.activeSelf());
    world.Seconds(0.15f);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(menu.activeSelf());
}

// A gameplay scene big enough to load over many frames.
std::string ManyObjects(int n) {
    std::string objects;
    // A comma goes before each object but the first, so the list stays valid JSON: n = 2 gives
    // O0,O1 and n = 0 an empty array.
    for (int i = 0; i < n; ++i)
        objects += std::string(i ? "," : "") + "{\"name\": \"O" + std::to_string(i) + "\"}";
    return "{\"objects\": [" + objects + "]}";
}

TEST_F(Loading, TheBackgroundLoadShowsOneInterstitialAtSixtyPercentAndSwitchesFromNinety) {
    // Replaces the fixture's one-object Level, which would load too quickly for the progress to be
    // watched.
    WriteScene("Level", ManyObjects(2000));
    // Marks the first run as over; otherwise the switch would wait for the difficulty choice.
    Prefs::SetInt("FirstTime", 1);
    SceneManager::LoadNow(world.engine(), "MainMenu");
    SceneObject& host = Obj("WeaponLoading", nullptr, false);
    auto& bar = Obj("Bar", &host.transform()).AddComponent<UiImage>();
    auto& label = Obj("Label", &host.transform()).AddComponent<UiText>();
    auto& loader = host.AddComponent<EnableadsOnLoading>();
    loader.progressBar = &bar;
    loader.progressText = &label;
    host.SetActive(true);
    adverts->calls.clear();
    std::vector<float> seen;
    int interstitialFrame = -1, firstAtSixty = -1;
    bool labelled = false;  // read while the menu stands: the switch destroys the label
    // The limit of 60 frames ends the loop if the load gets stuck, and the scene check after it
    // then reports the failure.
    for (int frame = 0; frame < 60 && SceneManager::ActiveSceneName() != "Level"; ++frame) {
        world.Frames(1);
        // The switch destroys the menu scene with the loader, bar and label, so the references
        // must not be read after it.
        if (SceneManager::ActiveSceneName() == "Level") break;
        labelled = labelled || !label.text.empty();
        seen.push_back(loader.progress);
        if (firstAtSixty < 0 && loader.progress >= 0.6f) firstAtSixty = frame;
        if (interstitialFrame < 0 && !adverts->calls.empty()) interstitialFrame = frame;
        EXPECT_LE(loader.progress, 0.9f);
        // Loading progress stops at 0.9 until the switch, so the bar is scaled to look full there:
        // 0.45 shows as 0.5 and 0.9 as 1.
        EXPECT_NEAR(bar.fillAmount, loader.progress / 0.9f, 1e-5);
    }
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Level");
    EXPECT_GT(seen.size(), 8u);  // spread over frames, rising with the work
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_LT(seen[1], 0.3f);
    // The two would also be equal if both had stayed at -1; the next check rules that out by
    // requiring exactly one call.
    EXPECT_EQ(interstitialFrame, firstAtSixty);
    EXPECT_EQ(adverts->calls, (std::vector<std::string>{"interstitial 1"}));
    EXPECT_TRUE(labelled);
}

TEST_F(Loading, TheSwitchIsHeldAtNinetyPercentWhileActivationIsHeldBack) {
    WriteScene("Level", ManyObjects(1000));
    auto load = SceneManager::LoadSceneAsync("Level");
    ASSERT_NE(load, nullptr);
    // Set before the first frame runs, so the load cannot finish and switch ahead of it.
    load->allowSceneActivation = false;
    world.Frames(30);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    // Thirty more frames without movement show that the load is being held and is not merely slow.
    world.Frames(30);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_NE(SceneManager::ActiveSceneName(), "Level");
}

TEST_F(Loading, EveryThirdBackgroundLoadUsesTheAlternativePlacement) {
    Prefs::SetInt("FirstTime", 1);
    for (int i = 0; i < 3; ++i) {
        SceneManager::LoadNow(world.engine(), "MainMenu");
        // Each round has a new component in a newly loaded menu, so the count behind the third
        // placement must outlive both.
        Obj("WeaponLoading").AddComponent<EnableadsOnLoading>();
        world.Frames(20);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Level");
    }
    EXPECT_EQ(adverts->Only("interstitial"),
              (std::vector<std::string>{"interstitial 1", "interstitial 1", "interstitial 5"}));
}

TEST_F(Loading, OnTheFirstRunTheSwitchWaitsForTheDifficultyAndAnAbandonedLoadIsDropped) {
    SceneManager::LoadNow(world.engine(), "MainMenu");
    SceneObject& cover = Obj("WeaponLoading");
    auto& loader = cover.AddComponent<EnableadsOnLoading>();
    // FirstTime is unset in the fresh store, so this is a first run: the load reaches 0.9 and goes
    // no further, however many frames pass.
    world.Frames(60);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");  // the difficulty panel is up
    EXPECT_FLOAT_EQ(loader.progress, 0.9f);
    // The weapon screen's back button: the cover goes, and so does the staged mission.
    cover.SetActive(false);
    // Removes the condition that held the switch back. If the abandoned load were still alive, it
    // would open Level within the next five frames.
    Prefs::SetInt("FirstTime", 1);
    world.Frames(5);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
    // Shown again: a fresh load, which now switches.
    cover.SetActive(true);
    world.Frames(20);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Level");
}

TEST_F(Loading, HintsChangeEveryTwoSeconds) {
    auto& label = Obj("Hint").AddComponent<UiText>();
    label.object().AddComponent<RandomTextAtLoading>();
    world.Frames(1);
    auto isHint = [](const std::string& t) {
        return std::any_of(std::begin(RandomTextAtLoading::kHints),
                           std::end(RandomTextAtLoading::kHints),
                           [&](const char* h) { return t == h; });
    };
    EXPECT_TRUE(isHint(label.text));
    std::vector<std::string> shown;
    for (int i = 0; i < 10; ++i) {
        // Emptied before each wait, so a hint found afterwards must have been written during those
        // two seconds.
        label.text.clear();
        world.Seconds(2);
        EXPECT_TRUE(isHint(label.text));
        shown.push_back(label.text);
    }
    std::sort(shown.begin(), shown.end());
    // Random picks may repeat, so the test asks only for more than one distinct hint in ten.
    // Sorting first is needed because unique drops only neighbouring duplicates.
    EXPECT_GT(std::unique(shown.begin(), shown.end()) - shown.begin(), 1);
}

}  // namespace
}  // namespace tf::test
