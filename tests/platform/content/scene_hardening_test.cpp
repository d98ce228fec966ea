// Damaged scene files: a file that does not parse is lost (and says so) rather than loading
// empty, overrides never leave references into freed lists, nesting is bounded.
#include <gtest/gtest.h>

#include "content_fixture.h"
#include "platform/content/scene_builder.h"
#include "platform/core/log.h"

namespace tf::test {
namespace {

using SceneHardening = ContentFixture;

TEST_F(SceneHardening, AFileThatDoesNotParseIsLostNotEmpty) {
    world.engine().AddSystem(std::make_unique<SceneLoadSystem>());
    Write("scenes/MainMenu.json", R"({"objects": [{"name": "Menu"}]})");
    ASSERT_TRUE(SceneManager::LoadNow(world.engine(), "MainMenu"));
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file at all
    } cases[] = {
        {"duplicate key", "{\"objects\": [{\"name\": \"A\"}],\n\"objects\": []}"},
        {"syntax", "{\"objects\": [}"},
        {"missing", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(File("scenes/Level.json"));
        if (c.text) Write("scenes/Level.json", c.text);
        std::vector<std::string> errors;
        EXPECT_EQ(SceneManager::BuildFromFile(File("scenes/Level.json"), "Level", errors), nullptr);
        EXPECT_FALSE(errors.empty());
        LogCapture log;
        EXPECT_FALSE(SceneManager::LoadNow(world.engine(), "Level"));
        EXPECT_FALSE(SceneManager::LoadScene("Level"));
        auto load = SceneManager::LoadSceneAsync("Level");
        ASSERT_NE(load, nullptr);
        world.Frames(3);
        EXPECT_TRUE(load->isDone());
        EXPECT_TRUE(load->failed());
        EXPECT_EQ(world.scene().name(), "MainMenu");  // the current scene stays
        EXPECT_TRUE(log.Contains("Level.json:"));
    }
}

TEST_F(SceneHardening, TwoSpellingsOfOneOverridePathKeepReferencesValid) {
    // "Hud" and "Hud/" reach the same list; the second read resizes it, and the references
    // queued by the first must not be written into the freed storage.
    Write("templates/Panel.json", R"({"name": "Panel", "children": [
      {"name": "Hud", "components": [{"type": "Probe"}],
       "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}]}]})");
    std::vector<std::string> errors;
    auto scene = Build(R"({"objects": [{"template": "Panel", "set": {
      "Hud:Probe.targets": ["A", "B"],
      "Hud/:Probe.targets": ["A", "B", "C", "A", "B", "C", "A", "B", "C"]}}]})",
                       errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    Probe* p = scene->roots()[0]->transform().Find("Hud")->object().GetComponent<Probe>();
    ASSERT_EQ(p->targets.size(), 9u);
    for (const auto& t : p->targets) EXPECT_TRUE(t);
    EXPECT_EQ(p->targets[8]->object().name(), "C");
}

TEST_F(SceneHardening, NestingIsBounded) {
    // Deep "children" in a file stop at the reader's depth limit with a message.
    std::string deep = "{\"objects\": [";
    for (int i = 0; i < 60000; ++i) deep += "{\"children\": [";
    std::vector<std::string> errors;
    EXPECT_EQ(Build(deep, errors), nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("nested deeper than 128"), std::string::npos) << errors[0];

    // Objects nest at most kMaxObjectDepth levels, templates included: a template of 40
    // levels inside one of 40 levels is cut with a message and no crash.
    std::string chain, close;
    for (int i = 0; i < 40; ++i) {
        chain += "{\"name\": \"L" + std::to_string(i) + "\", \"children\": [";
        close += "]}";
    }
    Write("templates/Tower.json", chain + "{\"name\": \"Top\"}" + close);
    Write("templates/TwoTowers.json", chain + "{\"template\": \"Tower\"}" + close);
    errors.clear();
    auto scene = Build(R"({"objects": [{"template": "TwoTowers"}]})", errors);
    ASSERT_NE(scene, nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("objects nested deeper than 64"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace tf::test
