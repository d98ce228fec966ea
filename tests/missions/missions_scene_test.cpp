// The mission test ground, played by scripts as the headless runner plays it: it is clean
// content, a scripted player completes it (every line ticked, the completion saved and paid,
// the border's late end ignored), and runners crossing the border fail it.
#include <gtest/gtest.h>

#include "core/preference_keys.h"
#include "missions/game_over_and_complete_handler.h"
#include "missions/mission_content_check.h"
#include "platform/content/content_library.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/script_input_feed.h"
#include "platform/runner/headless_runner.h"
#include "platform/services/advert_service.h"
#include "platform/ui/button.h"
#include "testkit/played_world.h"
#include "testkit/recording_adverts.h"

namespace tf::test {
namespace {

class MissionsScene : public ::testing::Test {
protected:
    MissionsScene() {
        AdvertService::Install(std::make_unique<RecordingAdverts>());
        // Checked as built, before the scene wakes.
        file = ContentLibrary::Get().ScenePath("Missions");
        auto scene = world.Build("Missions");
        errors = world.problems();
        if (scene) CheckMissionContent(file, *scene, errors);
        Write(pref::kLevelSelected, 7);
        if (scene) world.engine().SetSceneNow(std::move(scene));
    }
    ~MissionsScene() override { Time::SetTimeScale(1); }

    // Plays the script of tools/shots/ for `seconds`; an empty name plays on without one.
    void Play(const std::string& scriptName, float seconds) {
        InputScript script;
        std::vector<std::string> problems;
        if (!scriptName.empty()) {
            ASSERT_TRUE(script.Load(
                std::string(TENFOLD_TEST_CONTENT) + "/../tools/shots/" + scriptName, problems))
                << ::testing::PrintToString(problems);
        }
        HeadlessRunOptions run;
        run.seconds = seconds;
        run.script = &script;
        run.feedInput = FeedScriptEvent;
        RunHeadless(world.engine(), run);
    }
    // Whether the line's tick is on (the panel itself is hidden with the HUD at the end).
    bool Ticked(const std::string& line) {
        Transform* at = &world.scene().Find("MissionUi")->transform();
        for (const std::string& part :
             {std::string("ObjectivesPanel"), std::string("Lines"), line, std::string("Tick")}) {
            Transform* next = nullptr;
            for (Transform* c : at->children())
                if (c->object().name() == part) next = c;
            if (!next) return false;
            at = next;
        }
        return at->object().activeSelf();
    }
    GameOverAndCompleteHandler& End() { return *GameOverAndCompleteHandler::Instance; }

    PlayedWorld world{{.systems = kPlayerSystems | kServicesSystem, .bindings = false}};
    std::vector<std::string> errors;
    std::string file;
};

TEST_F(MissionsScene, IsCleanContent) { EXPECT_EQ(errors, std::vector<std::string>{}); }

TEST_F(MissionsScene, AScriptedPlayerCompletesEveryObjectiveAndTheCompletionIsSaved) {
    LogCapture log;
    Play("missions_complete.script", 11.5f);
    for (const char* line : {"MajorLine", "DepotLine", "HostageLine", "TankLine", "KillLine"})
        EXPECT_TRUE(Ticked(line)) << line;
    EXPECT_EQ(End().outcome, "complete");
    EXPECT_EQ(End().savedKeys, (std::vector<std::string>{"Level7Completed=1", "Coins=50"}));
    EXPECT_EQ(Prefs::GetInt("Level7Completed"), 1);
    EXPECT_TRUE(world.scene().Find("MissionUi/EndScreens/CompletePanel"));
    EXPECT_FALSE(world.scene().Find("PlayerGroup/Hud")) << "the HUD is hidden";
    EXPECT_TRUE(log.Contains("mission already ended (complete)"))
        << "the border's own end comes later";
    // The freed hostages followed the player.
    SceneObject* player = world.scene().Find("PlayerGroup/Player");
    SceneObject* hostage = world.scene().Find("Hostage0");
    ASSERT_TRUE(player && hostage);
    EXPECT_LT(glm::length(hostage->transform().position() - player->transform().position()), 3.0f);
}

TEST_F(MissionsScene, EndPanelButtonsReachTheButtonHandlersByName) {
    Play("missions_complete.script", 9);
    auto press = [&](const char* name) {
        SceneObject* b =
            world.scene().Find(std::string("MissionUi/EndScreens/CompletePanel/Content/") + name);
        ASSERT_TRUE(b) << name;
        b->GetComponent<Button>()->Click();
    };
    press("NextButton");  // the menu opens on the mission strip
    EXPECT_EQ(Prefs::GetInt("PanelNumber"), 4);
    press("RetryButton");  // the retry cover shows while the mission reloads
    EXPECT_TRUE(world.scene().Find("MissionUi/RetryLoading"));
    EXPECT_EQ(End().outcome, "complete");
}

// Each way to lose, at its own moment: runners over the border (about 7 s), the alarm (4 s
// after it sounds at 1 s), the player's death (2 s after it at 1 s).
struct Loss {
    const char* script;
    float notYet, failedBy;
};
class MissionsSceneLoss : public MissionsScene, public ::testing::WithParamInterface<Loss> {};

TEST_P(MissionsSceneLoss, FailsTheMissionAndSavesNothing) {
    const Loss& loss = GetParam();
    Play(loss.script, loss.notYet);
    EXPECT_EQ(End().outcome, "");
    Play("", loss.failedBy - loss.notYet);
    EXPECT_EQ(End().outcome, "failed");
    EXPECT_TRUE(world.scene().Find("MissionUi/EndScreens/FailedPanel"));
    EXPECT_FALSE(Prefs::HasKey("Level7Completed"));
    EXPECT_FALSE(Prefs::HasKey("Coins"));
}

INSTANTIATE_TEST_SUITE_P(Ways, MissionsSceneLoss,
                         ::testing::Values(Loss{"missions_fail.script", 6, 9},
                                           Loss{"missions_alarm.script", 4.9f, 5.2f},
                                           Loss{"missions_death.script", 2.9f, 3.2f}),
                         [](const auto& info) {
                             std::string name = info.param.script;
                             return name.substr(9, name.find('.') - 9);
                         });

}  // namespace
}  // namespace tf::test
