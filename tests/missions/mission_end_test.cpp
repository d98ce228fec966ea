// The one mission end: what success writes and shows, failure, the adverts, a second end.
#include <climits>

#include "core/mission_outcome.h"
#include "core/preference_keys.h"
#include "missions/activate_game_over_and_complet_panel.h"
#include "missions/game_over_and_complete_handler.h"
#include "missions/victory.h"
#include "outcome_fixture.h"
#include "platform/content/scene_manager.h"
#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace tf::test {
namespace {

// Builds a handler with both end panels, two HUD objects and the mission name and reward texts.
// Most tests end the mission by calling the handler directly; others go through the core's outcome
// entry point.
class MissionEnd : public OutcomeTest {
protected:
    MissionEnd() {
        // The panels' parent is inactive as well, so a panel counts as active in the hierarchy
        // only if ending the mission also switches on the parent.
        SceneObject& holder = Obj("EndScreens", nullptr, false);
        complete = &Obj("CompletePanel", &holder.transform(), false);
        failed = &Obj("FailedPanel", &holder.transform(), false);
        hud = &Obj("Hud");
        controls = &Obj("Controls");
        name = &Obj("MissionName").AddComponent<UiText>();
        reward = &Obj("Reward").AddComponent<UiText>();
        handler = &Obj("MissionEnd").AddComponent<GameOverAndCompleteHandler>();
        handler->GameComplete = complete;
        handler->GameOver = failed;
        // The empty reference stands between two real ones: stopping at it would leave the
        // controls on screen.
        handler->ObjectsToDisable = {hud, Ref<SceneObject>(), controls};
        handler->MissionNameTexts = {name};
        handler->RewardText = reward;
        // One frame lets the handler start before a test begins, which is why the banner is
        // already hidden when the advert test reads its calls.
        world.Frames(1);
    }
    GameOverAndCompleteHandler* handler;
    SceneObject *complete, *failed, *hud, *controls;
    UiText *name, *reward;
};

// Missions 1 and 10 are the edges that still pay, taking 120 coins to 170. Missions 0, 11 and -2
// lie outside and must leave the coins and all ten completion keys untouched.
TEST_F(MissionEnd, SuccessWritesTheMissionsKeyAndPaysOnlyForMissionsOneToTen) {
    struct Case {
        int mission;
        const char* key;  // nullptr: nothing written
    } cases[] = {{1, "Level1Completed"}, {3, "Level3Completed"}, {10, "Level10Completed"},
                 {0, nullptr},           {11, nullptr},          {-2, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        // A new store for each case keeps a key written by an earlier mission from passing for
        // this one's.
        PreferenceStore::Install(std::make_unique<PreferenceStore>());
        Prefs::SetInt("Coins", 120);
        // Mission 0 writes nothing, so that case covers a selection key that is absent.
        if (c.mission) Write(pref::kLevelSelected, c.mission);
        // An ended mission ignores further ends, and the outcome text is what marks it as ended.
        // Clearing it lets one handler be ended again and again.
        handler->outcome.clear();
        handler->GameCompleteFunc();
        EXPECT_EQ(handler->outcome, "complete");
        EXPECT_TRUE(complete->activeInHierarchy());  // shown even when nothing is saved
        if (c.key) {
            EXPECT_EQ(Prefs::GetInt(c.key), 1);
            EXPECT_EQ(Prefs::GetInt("Coins"), 170);
            // The list is compared in order: the completion key first, then the new balance and
            // not the amount added.
            EXPECT_EQ(handler->savedKeys,
                      (std::vector<std::string>{std::string(c.key) + "=1", "Coins=170"}));
            EXPECT_EQ(reward->text, "+50 COINS");
            EXPECT_EQ(name->text, "Mission " + std::to_string(c.mission));
        } else {
            EXPECT_EQ(Prefs::GetInt("Coins"), 120);
            for (int m = 1; m <= 10; ++m)
                EXPECT_FALSE(Prefs::HasKey("Level" + std::to_string(m) + "Completed"));
        }
    }
}

// Despite the name, this drives the failure end alone. A failure shows its own panel, leaves the
// complete panel off and saves no keys.
TEST_F(MissionEnd, BothEndsHideTheHudAndShowTheirPanel) {
    handler->GameOverFunc();
    EXPECT_EQ(handler->outcome, "failed");
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_TRUE(failed->activeInHierarchy());
    EXPECT_FALSE(complete->activeSelf());
    EXPECT_TRUE(handler->savedKeys.empty());
}

// One success is followed by three more ends, through both handler calls and the core's entry
// point. The coins must stay at 50, not 100, a single interstitial is shown, and the three ignored
// ends together leave one log line.
TEST_F(MissionEnd, ASecondEndChangesNothingAndIsLoggedOnce) {
    Write(pref::kLevelSelected, 2);
    Prefs::SetInt("Coins", 0);
    // The capture is set up before the first end so that it sees the whole sequence.
    LogCapture log;
    handler->GameCompleteFunc();
    handler->GameCompleteFunc();  // a kill after the objective was met
    handler->GameOverFunc();      // death behind the complete panel
    MissionOutcome::MissionFailed();
    EXPECT_EQ(Prefs::GetInt("Coins"), 50);
    EXPECT_FALSE(failed->activeSelf());
    EXPECT_EQ(handler->outcome, "complete");
    int ignored = 0;
    for (const auto& l : log.lines()) ignored += l.find("already ended") != std::string::npos;
    EXPECT_EQ(ignored, 1);
    EXPECT_EQ(adverts->Only("interstitial").size(), 1u);
}

// The failure is reported through the core, without naming the handler, so this covers the link
// between the two.
TEST_F(MissionEnd, ThePlayersDeathThroughTheOutcomeEntryPointFails) {
    MissionOutcome::MissionFailed();
    EXPECT_EQ(handler->outcome, "failed");
    EXPECT_TRUE(failed->activeInHierarchy());
}

TEST_F(MissionEnd, AdvertsHideTheBannerAtStartAndEveryThirdEndOfAKindUsesPlacementFour) {
    EXPECT_EQ(adverts->calls, (std::vector<std::string>{"hide banner"}));
    adverts->calls.clear();
    // One end per mission scene; the counters live for the app's run.
    std::vector<std::string> completes, fails;
    // Even runs complete and odd runs fail, giving three of each. The third of each kind uses
    // placement 4, at the fifth and sixth ends; a counter shared by both kinds would put it at the
    // third and sixth.
    for (int run = 0; run < 6; ++run) {
        handler->outcome.clear();
        if (run % 2 == 0)
            handler->GameCompleteFunc();
        else
            handler->GameOverFunc();
    }
    // These are completions 4 to 6, so the count goes on from the loop above and the sixth gets
    // placement 4 again. The banner has no such turn: it stays 2 for a completion and 3 for a
    // failure.
    for (int run = 0; run < 3; ++run) {
        handler->outcome.clear();
        handler->GameCompleteFunc();
    }
    EXPECT_EQ(adverts->Only("banner"),
              (std::vector<std::string>{"banner 2", "banner 3", "banner 2", "banner 3", "banner 2",
                                        "banner 3", "banner 2", "banner 2", "banner 2"}));
    // Completions 1..6 and failures 1..3.
    EXPECT_EQ(adverts->Only("interstitial"),
              (std::vector<std::string>{"interstitial 2", "interstitial 3", "interstitial 2",
                                        "interstitial 3", "interstitial 4", "interstitial 4",
                                        "interstitial 2", "interstitial 2", "interstitial 4"}));
}

// Adding 50 to INT_MAX - 10 would overflow, so the balance stops at INT_MAX. A negative balance
// counts as 0 before the reward: -30 becomes 50, not 20, and INT_MIN also becomes 50.
TEST_F(MissionEnd, CoinsNeverWrap) {
    Write(pref::kLevelSelected, 4);
    struct Case {
        int stored, after;
    } cases[] = {{INT_MAX - 10, INT_MAX}, {INT_MAX, INT_MAX}, {-30, 50}, {INT_MIN, 50}, {7, 57}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Prefs::SetInt("Coins", c.stored);
        handler->outcome.clear();
        handler->GameCompleteFunc();
        EXPECT_EQ(Prefs::GetInt("Coins"), c.after);
    }
}

TEST_F(MissionEnd, CompletionAndCoinsAreOnDiskTheMomentThePanelShows) {
    TempDir dir;
    auto store = PreferenceStore::Open(dir.path());
    ASSERT_TRUE(store);
    // The local pointer is empty after this move, so the test reaches the store through Instance
    // from here on.
    PreferenceStore::Install(std::move(store));
    Write(pref::kLevelSelected, 6);
    Prefs::SetInt("Coins", 10);
    // Puts the starting 10 coins on disk. The 60 read back later can then come only from a save
    // made inside GameCompleteFunc.
    PreferenceStore::Instance().Commit();
    handler->GameCompleteFunc();
    // No end-of-frame commit: a second reader sees what a killed process would leave behind.
    auto reader = PreferenceStore::Open(dir.path());
    ASSERT_TRUE(reader);
    // The default of 0 means a key that never reached the disk fails the comparison.
    EXPECT_EQ(reader->GetInt("Level6Completed", 0), 1);
    EXPECT_EQ(reader->GetInt("Coins", 0), 60);
}

// Each panel gets an image and two children, with the hidden Content second, so child 1 is the one
// that must end up active.
TEST_F(MissionEnd, OverAndCompletePanelsDropTheirImageAndShowTheirContent) {
    for (SceneObject* panel : {failed, complete}) {
        panel->AddComponent<UiImage>();
        Obj("Title", &panel->transform());
        Obj("Content", &panel->transform(), false);
    }
    handler->OverPanel();
    handler->CompletePanel();
    // The image is looked for a frame later, so the check holds whether a component goes at once
    // or at the end of the frame.
    world.Frames(1);
    for (SceneObject* panel : {failed, complete}) {
        EXPECT_EQ(panel->GetComponent<UiImage>(), nullptr);
        EXPECT_TRUE(panel->transform().GetChild(1)->object().activeSelf());
    }
}

}  // namespace
}  // namespace tf::test

namespace tf::test {
namespace {

// Shares no objects beyond the base fixture; each test builds what it needs.
class EndCompanions : public OutcomeTest {};

// Both panels are assigned, but ActivatePanel shows just the GameOver one. The checks at 0.9 s and
// 1.1 s bracket the one-second delay.
TEST_F(EndCompanions, ThePanelActivatorShowsItsPanelASecondLater) {
    SceneObject& complete = Obj("Complete", nullptr, false);
    SceneObject& failed = Obj("Failed", nullptr, false);
    auto& activator = Obj("Activator").AddComponent<ActivateGameOverAndCompletPanel>();
    activator.GameComplete = &complete;
    activator.GameOver = &failed;
    activator.ActivatePanel();
    world.Seconds(0.9f);
    EXPECT_FALSE(failed.activeSelf());
    world.Seconds(0.2f);
    EXPECT_TRUE(failed.activeSelf());
    EXPECT_FALSE(complete.activeSelf());
}

// Two tagged enemies give a count of 2 and hold the sequence back. Once the count is 0, the next
// frame clears VictorySound and schedules the sound step, which in turn has scheduled QuitGame by
// 1.1 s.
TEST_F(EndCompanions, VictoryCountsEnemiesAndStartsItsSequenceOnlyWithNoneLeft) {
    for (int i = 0; i < 2; ++i) Obj("Enemy").SetTag("Enemy");
    // The label and the counter share this object, which stays inactive until both are on it and
    // the enemies exist to be counted.
    SceneObject& host = Obj("Victory", nullptr, false);
    auto& label = host.AddComponent<UiText>();
    auto& victory = host.AddComponent<Victory>();
    host.SetActive(true);
    world.Frames(2);
    EXPECT_EQ(label.text, "Enemies Left: 2");
    EXPECT_TRUE(victory.VictorySound);
    EXPECT_EQ(Prefs::GetString("RestartLevelName"), SceneManager::ActiveSceneName());
    // The count is static, so it is set through the class and not through this one component.
    Victory::HowManyEnemies =
        0;  // nothing in the game lowers it; a scene without enemies starts at 0
    world.Frames(1);
    EXPECT_EQ(label.text, "Enemies Left: 0");
    EXPECT_FALSE(victory.VictorySound);
    EXPECT_TRUE(victory.IsScheduled("VictorySoundEffect"));
    world.Seconds(1.1f);
    EXPECT_TRUE(victory.IsScheduled("QuitGame"));
}

}  // namespace
}  // namespace tf::test
