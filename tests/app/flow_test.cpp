// The whole front-end flow, played headless from a fresh store by tapping buttons by name
// (tools/shots/flow_mission1.script): start scene, menu, strip, weapon screen, first-run
// difficulty, mission 1 won, Next, and back on the strip with mission 2 unlocked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/json_reader.h"
#include "platform/core/log.h"
#include "platform/prefs/preference_store.h"
#include "run_game.h"
#include "testkit/test_world.h"

namespace tf {
namespace {

const Value* ObjectAt(const Value& dump, const std::string& path) {
    for (const Value& o : dump.Find("objects")->items())
        if (o.Find("path")->AsString() == path) return &o;
    return nullptr;
}

std::string TextOf(const Value& object) {
    for (const Value& c : object.Find("components")->items())
        if (c.Find("type")->AsString() == "Text") return c.Find("fields")->Find("text")->AsString();
    return "";
}

TEST(Flow, AFreshPlayerWinsMissionOneAndComesBackToTheStripWithMissionTwoOpen) {
    SetLogToStderr(false);
    test::TempDir dir;
    AppOptions o;
    o.headless = true;
    o.dataDir = dir.path();
    o.seconds = 13.5f;
    o.inputFile = std::string(TENFOLD_TEST_SOURCE) + "/../tools/shots/flow_mission1.script";
    o.dumpFile = dir.File("dump.json");
    ASSERT_EQ(RunGame(o), 0);
    SetLogToStderr(true);

    auto store = PreferenceStore::Open(dir.path());
    EXPECT_EQ(store->GetInt("Level1Completed"), 1);
    EXPECT_EQ(store->GetInt("Level2Completed"), 0);
    EXPECT_EQ(store->GetInt("Coins"), 100);  // 50 to start, 50 for the mission
    EXPECT_NEAR(store->GetFloat("HealthBar"), 2.0f / 3.0f, 1e-6);
    EXPECT_EQ(store->GetInt("LevelSelected"), 1);
    EXPECT_EQ(store->GetString("LevelName"), "Level");
    EXPECT_EQ(store->GetInt("FirstTime"), 1);
    EXPECT_EQ(store->GetInt("DifficultyLevel", -1), 0);
    EXPECT_EQ(store->GetInt("PanelNumber"), 4);

    Value dump;
    std::vector<std::string> errors;
    ASSERT_TRUE(ReadJsonFile(o.dumpFile, dump, errors));
    EXPECT_EQ(dump.Find("scene")->AsString(), "MainMenu");
    const Value* strip = ObjectAt(dump, "Canvas/LevelSelection");
    ASSERT_TRUE(strip);
    EXPECT_TRUE(strip->Find("activeInHierarchy")->AsBool());
    // The centred card is mission 2, without its lock.
    const std::string card = "Canvas/LevelSelection/Strip/FirstButton";
    ASSERT_TRUE(ObjectAt(dump, card + "/Badge/Number"));
    EXPECT_EQ(TextOf(*ObjectAt(dump, card + "/Badge/Number")), "2");
    EXPECT_FALSE(ObjectAt(dump, card + "/Lock")->Find("active")->AsBool());
}

}  // namespace
}  // namespace tf
