// The mission test ground, played by scripts as the headless runner plays it: it is clean
// content, a scripted player completes it (every line ticked, the completion saved and paid,
// the border's late end ignored), and runners crossing the border fail it.
#include "core/preference_keys.h"
#include "missions/game_over_and_complete_handler.h"
#include "missions/mission_content_check.h"
#include "outcome_fixture.h"
#include "platform/anim/animation_system.h"
#include "platform/content/content_library.h"
#include "platform/content/scene_manager.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/input/script_input_feed.h"
#include "platform/physics/physics_system.h"
#include "platform/runner/headless_runner.h"
#include "platform/services/services_system.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"
#include "register_all_types.h"

namespace tf::test {
namespace {

class MissionsScene : public OutcomeTest {
protected:
    MissionsScene() {
        RegisterAllTypes();
        ContentLibrary& lib = ContentLibrary::Get();
        lib.LoadProjectSettings(errors);
        file = lib.ScenePath("Missions");
        auto scene = SceneManager::BuildFromFile(file, "Missions", errors);
        if (scene) CheckMissionContent(file, *scene, errors);
        Engine& e = world.engine();
        e.AddSystem(std::make_unique<InputSystem>());
        e.AddSystem(std::make_unique<UiSystem>());
        e.AddSystem(std::make_unique<PhysicsSystem>());
        e.AddSystem(std::make_unique<AnimationSystem>());
        e.AddSystem(std::make_unique<ServicesSystem>());
        Write(pref::kLevelSelected, 7);
        if (scene) e.SetSceneNow(std::move(scene));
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

TEST_F(MissionsScene, EndPanelButtonsReachTheFrontEndsHandlersByNameAndAreIgnoredWithoutThem) {
    Play("missions_complete.script", 9);
    for (const char* name : {"NextButton", "RetryButton", "MenuButton"}) {
        SceneObject* b =
            world.scene().Find(std::string("MissionUi/EndScreens/CompletePanel/Content/") + name);
        ASSERT_TRUE(b) << name;
        LogCapture log;
        b->GetComponent<Button>()->Click();
        EXPECT_TRUE(log.Contains("ButtonScript"))
            << name << ": the missing handler is named in the log";
    }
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
