// The difficulty row readers take, and the table and mode records as content fills them.
#include "core/difficulty.h"
#include "core/mission_outcome.h"
#include "core/preference_keys.h"
#include "mission_fixture.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/render_settings.h"

namespace tf::test {
namespace {

using DifficultyTest = MissionTest;

TEST_F(DifficultyTest, DifficultyLevelPicksTheRowAndOutOfRangeValuesPlayAsTheNearest) {
    gm->GameState.resize(3);
    for (int i = 0; i < 3; ++i) gm->GameState[i].FieldOfView = 10.0f * (i + 1);
    EXPECT_EQ(GameManager::CurrentGameState(), nullptr);  // no bootstrap has run yet
    Start(1);
    struct Case {
        int level;          // -99: key absent
        float fieldOfView;  // 0: no row
    };
    for (Case c :
         {Case{-99, 10}, Case{0, 10}, Case{1, 20}, Case{2, 30}, Case{7, 30}, Case{-1, 10}}) {
        SCOPED_TRACE(c.level);
        if (c.level != -99) Write(pref::kDifficultyLevel, c.level);
        const GameStates* row = GameManager::CurrentGameState();
        if (c.fieldOfView == 0) {
            EXPECT_EQ(row, nullptr);
        } else {
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->FieldOfView, c.fieldOfView);
        }
    }
    gm->GameState.resize(2);  // a table missing the hard row gives none for it
    Write(pref::kDifficultyLevel, 2);
    EXPECT_EQ(GameManager::CurrentGameState(), nullptr);
}

// Lower libraries read the row through the core's lookup, which the bootstrap fills at
// creation; once the bootstrap is gone its table is no longer answered.
TEST_F(DifficultyTest, TheCoreLookupAnswersTheBootstrapsTableWhileItLives) {
    gm->GameState.resize(1);
    gm->GameState[0].EnemySpeed = 4;
    Write(pref::kDifficultyLevel, 0);
    EXPECT_EQ(Difficulty::CurrentGameState(), nullptr);
    Start(1);
    ASSERT_NE(Difficulty::CurrentGameState(), nullptr);
    EXPECT_EQ(Difficulty::CurrentGameState(), GameManager::CurrentGameState());
    EXPECT_EQ(Difficulty::CurrentGameState()->EnemySpeed, 4);
    world.scene().Destroy(gm->object());
    world.Frames(1, 0.02f);
    EXPECT_EQ(Difficulty::CurrentGameState(), nullptr);
}

// The outcome entry points reach the handlers installed (by the missions library), and go
// nowhere without them.
TEST(MissionOutcomeTest, ReportsReachTheInstalledHandlers) {
    static int kills, tanks, failed, complete;
    static SceneObject* last;
    kills = tanks = failed = complete = 0;
    Scene scene("Outcome");
    SceneObject& soldier = scene.CreateObject("Soldier");
    const MissionOutcome::Handlers none = MissionOutcome::Install({});
    MissionOutcome::EnemyKilled(soldier);  // nothing installed: nothing happens
    MissionOutcome::MissionFailed();
    MissionOutcome::Install({[](SceneObject& o) { ++kills, last = &o; },
                             [](SceneObject& o) { ++tanks, last = &o; }, [] { ++failed; },
                             [] { ++complete; }});
    MissionOutcome::EnemyKilled(soldier);
    EXPECT_EQ(last, &soldier);
    MissionOutcome::TankDestroyed(soldier);
    MissionOutcome::MissionFailed();
    MissionOutcome::MissionComplete();
    MissionOutcome::Install(none);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(tanks, 1);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(complete, 1);
}

TEST_F(DifficultyTest, ContentFillsTheTableSkiesAndModeRecordsAndReportsBadFields) {
    const char* text = R"({"objects": [
      {"name": "Level_5"},
      {"name": "Rig", "children": [{"name": "Cam", "components": [{"type": "Camera"}]}]},
      {"name": "GM", "components": [{"type": "GameManager",
        "GameState": [
          {"FieldOfView": 25, "HowManyBulletDamagePlayer": 3, "EnemyDamage": 0.5},
          {"FieldOfView": 30, "Bogus": 1}
        ],
        "Level_5": "/Level_5",
        "Player_Positions_AcordToLevel": [[1, 2, 3]],
        "Skybox_According_To_Level": [{"shader": "Sky", "color": [0.2, 0.3, 0.4, 1]}],
        "MachineLevel": {"MainCameraObj": "/Rig/Cam", "Enable": ["/Level_5"]}
      }]}
    ]})";
    auto scene = std::make_unique<Scene>("Level");
    std::vector<std::string> errors = BuildSceneText(*scene, text, "level_test.json");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("level_test.json:7:", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("Bogus"), std::string::npos);

    Write(pref::kLevelSelected, 5);
    Write(pref::kDifficultyLevel, 0);
    world.engine().SetSceneNow(std::move(scene));
    GameManager* loaded = GameManager::Instance.get();
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->GameState.size(), 2u);
    EXPECT_EQ(GameManager::CurrentGameState()->HowManyBulletDamagePlayer, 3);
    EXPECT_EQ(loaded->GameState[1].FieldOfView, 30);
    EXPECT_EQ(loaded->MachineLevel.MainCameraObj->name(), "Cam");
    ASSERT_EQ(loaded->Skybox_According_To_Level.size(), 1u);
    EXPECT_FLOAT_EQ(loaded->Skybox_According_To_Level[0].color.g, 0.3f);
    // Mission 5 has no player and a sky list too short for it (both reported and skipped);
    // the far clip still comes from the record.
    EXPECT_EQ(loaded->MachineLevel.MainCameraObj->GetComponent<Camera>()->farClipPlane, 120);
}

}  // namespace
}  // namespace tf::test
