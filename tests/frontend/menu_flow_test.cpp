// From a fresh store to the start of mission 1, by taps of the input script as the headless
// runner plays it, checking the keys the menu hands to the mission.
#include "core/preference_keys.h"
#include "menu_fixture.h"
#include "platform/content/scene_manager.h"
#include "platform/input/script_input_feed.h"
#include "platform/runner/headless_runner.h"
#include "platform/ui/ui_tap.h"

namespace tf::test {
namespace {

// Plays the menu end to end and checks the tools that press its buttons. One test feeds a tap
// script to the headless runner and reads back the keys the mission will find. The others pin how
// a script line becomes a tap event and which reason ResolveUiTap gives when a press cannot land.
// The parser test needs no scene, so it stands outside the fixture.
class MenuFlow : public MenuScene {};

TEST_F(MenuFlow, AFirstStartTapsThroughToMissionOne) {
    Open();
    ASSERT_TRUE(Shown("Canvas/LoadingPanel"));
    InputScript script;
    std::vector<std::string> problems;
    ASSERT_TRUE(script.Load(
        std::string(TENFOLD_TEST_CONTENT) + "/../tools/shots/menu_first_start.script", problems))
        << ::testing::PrintToString(problems);
    HeadlessRunOptions run;
    run.seconds = 4.5f;
    run.script = &script;
    run.feedInput = FeedScriptEvent;
    RunHeadless(world.engine(), run);
    EXPECT_EQ(Prefs::GetInt("Coins"), 50);
    EXPECT_EQ(Read(pref::kLevelSelected), 1);
    EXPECT_EQ(Read(pref::kLevelName), "Level");
    // 2 is the index stored for slot 0, the free first weapon, which is also why the 50 coins are
    // untouched.
    EXPECT_EQ(Read(pref::kWeaponSelectedIndex), 2);
    // One start takes a third of a full battery: 1 - 0.3333 = 0.6667.
    EXPECT_NEAR(Read(pref::kHealthBar), 0.6667f, 1e-4);
    EXPECT_EQ(Read(pref::kFirstTime), 1);
    EXPECT_EQ(Read(pref::kDifficultyLevel), pref::kDifficultyEasy);
    world.Frames(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Level");
}

TEST(InputScriptTap, ATapNamesAnObjectPathWithSpaces) {
    InputScript script;
    std::vector<std::string> problems;
    ASSERT_TRUE(script.Parse("0.5 tap Canvas/Main Menu/Play\n1 tap\n", "t.script", problems) ||
                !problems.empty());
    EXPECT_EQ(problems, (std::vector<std::string>{"t.script:2: expected: TIME tap OBJECT_PATH"}));
    ASSERT_TRUE(script.Parse("0.5 tap Canvas/Main Menu/Play\n", "t.script", problems));
    // The same object is parsed twice; a single event shows that nothing of the first text was
    // kept.
    ASSERT_EQ(script.events().size(), 1u);
    EXPECT_EQ(script.events()[0].kind, ScriptEvent::Kind::Tap);
    EXPECT_EQ(script.events()[0].name, "Canvas/Main Menu/Play");
}

TEST_F(MenuFlow, ATapOnAHiddenOrCoveredButtonIsRefusedWithItsReason) {
    Write(pref::kPanelNumber, pref::kPanelMainMenu);
    Open();
    Vec2 p;
    std::string why;
    EXPECT_FALSE(ResolveUiTap(world.scene(), "Canvas/LevelSelection/PlayMission", p, why));
    // The button exists under an inactive panel, and the reason speaks only of active objects.
    EXPECT_EQ(why, "no active object of that name");
    Tap("Canvas/MainMenuPanel/HelmetButton");  // the helmet and armour panel covers the menu
    EXPECT_FALSE(ResolveUiTap(world.scene(), "Canvas/MainMenuPanel/PlayButton", p, why));
    EXPECT_EQ(why, "it is covered by 'HelmetSwitch'");
}

}  // namespace
}  // namespace tf::test
