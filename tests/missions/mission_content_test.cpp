// The content check of mission objectives, on small scene files.
#include <fstream>

#include "missions/mission_content_check.h"
#include "outcome_fixture.h"
#include "platform/content/scene_manager.h"

namespace tf::test {
namespace {

// Runs the same two steps on each piece of text: build the scene from a real file, then check its
// mission objectives.
class MissionContent : public OutcomeTest {
protected:
    // Build errors and content problems land in one list, in that order. The content check is
    // skipped when no scene could be built, so the list then holds the build errors alone.
    std::vector<std::string> Check(const std::string& text) {
        std::string file = dir.File("Mission.json");
        // The stream is a temporary, closed at the end of this statement, so the text is in the
        // file before the scene manager reads it.
        std::ofstream(file) << text;
        std::vector<std::string> problems;
        auto scene = SceneManager::BuildFromFile(file, "Mission", problems);
        if (scene) CheckMissionContent(file, *scene, problems);
        return problems;
    }
    TempDir dir;
};

// Panel / List / Line / Tick; a chain of one point; a kill objective.
const char* kGood = R"({"objects": [
  {"name": "Panel", "children": [{"name": "List", "children": [
      {"name": "KillLine", "children": [{"name": "Tick", "active": false}]},
      {"name": "PointLine", "children": [{"name": "Tick", "active": false}]}]}]},
  {"name": "Enemies", "components": [{"type": "EnemyCount", "ObjectiveKillAllEnemies": "/Panel/List/KillLine",
      "AllObjectivesCompletes": ["/Panel/List/KillLine/Tick", "/Panel/List/PointLine/Tick"]}]},
  {"name": "Chain", "components": [{"type": "PointsCollection", "Points": ["Holder/Point"]}], "children": [
      {"name": "Holder", "children": [{"name": "Point", "active": false, "components": [
          {"type": "PointCollision", "Objective_Which_Is_Completed": "/Panel/List/PointLine", "MapIcon": "Icon"}],
          "children": [{"name": "Icon"}]}]}]}
]})";

TEST_F(MissionContent, AWellFormedMissionHasNoProblems) {
    EXPECT_EQ(Check(kGood), std::vector<std::string>{});
}

TEST_F(MissionContent, MissingObjectsAreReportedWithTheirLine) {
    struct Case {
        std::string from, to, expect;
    } cases[] = {
        {R"("ObjectiveKillAllEnemies": "/Panel/List/KillLine",)", "",
         "Mission.json:5: EnemyCount on 'Enemies' needs ObjectiveKillAllEnemies"},
        {R"("/Panel/List/KillLine/Tick", )", "null, ",
         "Mission.json:6: EnemyCount on 'Enemies' lists an empty objective tick"},
        {R"("Objective_Which_Is_Completed": "/Panel/List/PointLine", )",
         R"("Objective_Which_Is_Completed": null, )",
         "Mission.json:9: PointCollision on 'Chain/Holder/Point' needs "
         "Objective_Which_Is_Completed"},
        {R"({"name": "Tick", "active": false}]},
      {"name": "PointLine")",
         R"(]},
      {"name": "PointLine")",
         "Mission.json:5: objective line 'Panel/List/KillLine' needs a tick"},
        {R"({"type": "PointsCollection", "Points": ["Holder/Point"]})", "",
         "Mission.json:9: map point 'Chain/Holder/Point' needs a PointsCollection two levels up"},
    };
    for (const Case& c : cases) {
        std::string text = kGood;
        auto at = text.find(c.from);
        // A pattern that no longer matches kGood stops the test here, rather than leaving the text
        // unbroken.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        auto problems = Check(text);
        bool found = false;
        // One break may cause several complaints: taking out the tick also leaves a path in
        // AllObjectivesCompletes pointing at nothing. So the expected message has to be among the
        // problems, not the only one.
        for (const auto& p : problems) found |= p.find(c.expect) != std::string::npos;
        EXPECT_TRUE(found) << c.expect << "\n got: " << ::testing::PrintToString(problems);
    }
}

}  // namespace
}  // namespace tf::test
