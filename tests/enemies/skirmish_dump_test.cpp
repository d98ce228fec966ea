// Skirmish played by the headless runner as a player would: walk in, aim and sweep the rifle
// across the camp while holding fire. The final dump, read as a test or a bug report would,
// shows the soldiers' states and health: some are dead by the rifle, the others alerted, and
// the soldiers have shot the player dead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/json_reader.h"
#include "platform/core/log.h"
#include "platform/core/value.h"
#include "run_game.h"
#include "testkit/test_world.h"

namespace tf {
namespace {

const Value* ComponentOf(const Value& object, const std::string& type) {
    for (const Value& c : object.Find("components")->items())
        if (c.Find("type")->AsString() == type) return &c;
    return nullptr;
}

TEST(SkirmishDumpTest, TheRifleKillsSoldiersAndTheSoldiersKillThePlayer) {
    SetLogToStderr(false);
    test::TempDir dir;
    AppOptions o;
    o.headless = true;
    o.dataDir = dir.path();
    o.scene = "Skirmish";
    o.seconds = 30;
    o.inputFile = std::string(TENFOLD_TEST_SOURCE) + "/../tools/shots/skirmish_firefight.script";
    o.dumpFile = dir.File("dump.json");
    ASSERT_EQ(RunGame(o), 0);
    Value dump;
    std::vector<std::string> errors;
    ASSERT_TRUE(ReadJsonFile(o.dumpFile, dump, errors)) << (errors.empty() ? "" : errors[0]);

    int soldiers = 0, dead = 0, alerted = 0;
    bool playerDead = false;
    for (const Value& obj : dump.Find("objects")->items()) {
        const std::string path = obj.Find("path")->AsString();
        if (path == "PlayerGroup/Player") playerDead = obj.Find("layer")->AsInt() == 0;
        if (path.rfind("Soldiers/", 0) != 0 || path.find('/', 9) != std::string::npos) continue;
        ++soldiers;
        const Value* target = ComponentOf(obj, "SoldierTarget");
        ASSERT_NE(target, nullptr) << path;
        const bool isDead = target->Find("fields")->Find("dead")->AsBool();
        dead += isDead;
        if (isDead) {
            EXPECT_EQ(obj.Find("tag")->AsString(), "Untagged") << path;
            EXPECT_EQ(ComponentOf(obj, "FieldOfView"), nullptr) << path << ": perception gone";
        } else if (const Value* fov = ComponentOf(obj, "FieldOfView")) {
            alerted += fov->Find("fields")->Find("EnemySeesThePlayerStatic")->AsBool();
        }
    }
    EXPECT_EQ(soldiers, 12);
    EXPECT_GE(dead, 1) << "the rifle kills";
    EXPECT_GT(alerted, 0);
    EXPECT_TRUE(playerDead) << "the soldiers kill the player";
    SetLogToStderr(true);
}

}  // namespace
}  // namespace tf
