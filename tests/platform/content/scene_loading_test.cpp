// Loading scenes and templates from content files: what they build, every kind of problem
// with its message, and loading by name, synchronously and over several frames.
#include <gtest/gtest.h>

#include "content_fixture.h"
#include "platform/core/log.h"

namespace tf::test {
namespace {

using SceneLoading = ContentFixture;

TEST_F(SceneLoading, BuildsObjectsComponentsFieldsAndReferences) {
    std::vector<std::string> errors;
    // The only fault here is the '..' on a root object. The other references must resolve without
    // a message, including the one to "/Other", which comes later in the file than the object that
    // refers to it.
    auto scene = Build(R"({"objects": [
      {"name": "Player", "tag": "Player", "layer": "Player", "position": [1, 2, 3],
       "rotation": [0, 90, 0],
       "components": [{"type": "Probe", "count": 4, "speed": 2.5, "flag": true, "label": "hub",
                       "offset": [0, 1, 0], "list": [1, 2], "target": "Camera/Pivot",
                       "peer": "/Other:Probe"}],
       "children": [{"name": "Camera", "children": [{"name": "Pivot", "active": false}]}]},
      {"name": "Other", "components": [{"type": "Probe", "target": "..", "prefab": null}]}
    ]})",
                       errors);
    // A bad reference costs one message and stays unset; the scene is still built. The count of
    // one also shows that a null prefab is accepted silently.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("reference '..' does not name an object"), std::string::npos);
    SceneObject* player = scene->roots()[0];
    EXPECT_EQ(player->tag(), "Player");
    EXPECT_EQ(player->layer(), 8);
    // A yaw of 90 degrees turns the forward direction onto +x. The comparison is approximate
    // because the rotation is computed in floating point.
    EXPECT_NEAR(player->transform().forward().x, 1, 1e-5);
    Probe* p = player->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 4);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->label, "hub");
    EXPECT_EQ(p->offset, Vec3(0, 1, 0));
    EXPECT_EQ(p->list, (std::vector<int>{1, 2}));
    ASSERT_TRUE(p->target);
    // "Camera/Pivot" is followed downwards from the object that holds the component, and finds
    // Pivot although it is inactive.
    EXPECT_EQ(p->target->object().name(), "Pivot");
    EXPECT_FALSE(p->target->object().activeSelf());
    ASSERT_TRUE(p->peer);
    // A leading slash starts the search at the scene's roots, and the part after the colon names
    // the component wanted on the object found.
    EXPECT_EQ(p->peer->object().name(), "Other");
    EXPECT_FALSE(scene->roots()[1]->GetComponent<Probe>()->target);  // a root has no parent
}

TEST_F(SceneLoading, ReportsEveryProblemWithItsFileAndLine) {
    struct Case {
        const char* name;
        const char* text;
        // Each text breaks the line just before its faulty part, so the number here proves that
        // the message points at the fault and not at the start of the file. "unknown type" has two
        // breaks and so expects 3.
        const char* message;  // after "<file>:"
    } cases[] = {
        {"syntax", "{\"objects\": [\n  {\"name\": \"A\",,}\n]}", "2: "},
        {"unknown type", "{\"objects\": [\n{\"components\": [\n{\"type\": \"Nope\"}]}]}",
         "3: unknown component type 'Nope'"},
        {"unknown field",
         "{\"objects\": [{\"components\": [{\"type\": \"Probe\",\n\"cuont\": 1}]}]}",
         "2: unknown field 'cuont' of Probe"},
        {"wrong value type",
         "{\"objects\": [{\"components\": [{\"type\": \"Probe\",\n\"count\": \"four\"}]}]}",
         "2: expected an integer, found a string"},
        {"fractional int",
         "{\"objects\": [{\"components\": [{\"type\": \"Probe\",\n\"count\": 1.5}]}]}",
         "2: expected an integer, found a fractional number"},
        {"short vector",
         "{\"objects\": [{\"components\": [{\"type\": \"Probe\",\n\"offset\": [1, 2]}]}]}",
         "2: expected a 3-vector (an array of 3 numbers), found 2 items"},
        {"dangling reference",
         "{\"objects\": [{\"components\": [{\"type\": \"Probe\",\n\"target\": \"Nowhere\"}]}]}",
         "2: reference 'Nowhere' does not name an object"},
        {"wrong component",
         "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Probe\",\n\"peer\": "
         "\"/A:BezierCurve\"}]}]}",
         "2: reference '/A:BezierCurve': 'A' has no BezierCurve"},
        {"unknown template", "{\"objects\": [\n{\"template\": \"Ghost\"}]}",
         "2: unknown template 'Ghost'"},
        {"path-like template", "{\"objects\": [\n{\"template\": \"../scenes/Level\"}]}",
         "2: unknown template '../scenes/Level'"},
        {"unknown key", "{\"objects\": [\n{\"nmae\": \"A\"}]}",
         "2: unknown key 'nmae' in an object"},
        {"unknown tag", "{\"objects\": [\n{\"tag\": \"Boss\"}]}", "2: unknown tag 'Boss'"},
        {"bad layer", "{\"objects\": [\n{\"layer\": 40}]}",
         "2: layer must be 0..31 or a layer name"},
        {"duplicate key", "{\"objects\": [{\"name\": \"A\",\n\"name\": \"B\"}]}",
         "2: duplicate key 'name'"},
        {"layer beyond int", "{\"objects\": [\n{\"layer\": 4294967297}]}",
         "2: layer must be 0..31 or a layer name"},
        {"enum out of range",
         "{\"objects\": [{\"components\": [{\"type\": \"Probe\",\n\"mode\": 99}]}]}",
         "2: 99 is not one of the values 0..2"},
        {"huge position", "{\"objects\": [{\"name\": \"A\",\n\"position\": [0, 1e308, 0]}]}",
         "2: number 1e+308 is beyond the limit of 1000000"},
        {"huge float",
         "{\"objects\": [{\"components\": [{\"type\": \"Probe\",\n\"speed\": 1e12}]}]}",
         "2: number 1e+12 is beyond the limit of 1000000"},
        {"field range",
         "{\"objects\": [{\"components\": [{\"type\": \"Probe\",\n\"radius\": 1000}]}]}",
         "2: 'radius': 1000 is outside 0..100"},
        {"unknown build-list name",
         "{\"objects\": [{\"components\": [{\"type\": \"Probe\",\n\"scene\": \"Levle\"}]}]}",
         "2: 'scene': 'Levle' is not a scene of the build list"},
        {"int beyond 32 bits",
         "{\"objects\": [{\"components\": [{\"type\": \"Probe\",\n\"count\": 4294967297}]}]}",
         "2: integer out of range"},
    };
    // The layer and count of 4294967297 are 2^32 + 1. Cut to 32 bits they would become 1, a valid
    // value for both, so the range has to be checked before the number is narrowed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> errors;
        auto scene = Build(c.text, errors);  // never throws
        ASSERT_FALSE(errors.empty());
        std::string expected = File("scenes/Level.json") + ":" + c.message;
        // Only the first message is compared, and only up to the length of the expected text. That
        // is why the syntax case can give just "2: " and leave the parser's wording open.
        EXPECT_EQ(errors.front().substr(0, expected.size()), expected) << errors.front();
    }
}

TEST_F(SceneLoading, TemplateInstancesCopyAndOverride) {
    Write("templates/Guard.json", R"({"name": "Guard", "tag": "Enemy", "layer": 9,
      "components": [{"type": "Probe", "count": 1, "target": "Head"}],
      "children": [{"name": "Head", "components": [{"type": "Probe", "label": "head"}]}]})");
    std::vector<std::string> errors;
    // The literal needs its own delimiter because "Guard (2)" contains a bracket followed by a
    // quote, which would end a plain raw string. In "set", "Probe.count" addresses the instance's
    // own component, "Head:Probe.label" goes through a child's path first, and "@Guard" refers to
    // the template itself.
    auto scene = Build(R"json({"objects": [
      {"template": "Guard", "name": "Guard (2)", "position": [5, 0, 0],
       "set": {"Probe.count": 7, "Head:Probe.label": "helmet", "Probe.prefab": "@Guard"}},
      {"template": "Guard"}
    ]})json",
                       errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    SceneObject* a = scene->roots()[0];
    SceneObject* b = scene->roots()[1];
    EXPECT_EQ(a->name(), "Guard (2)");
    EXPECT_EQ(b->name(), "Guard");
    EXPECT_EQ(a->tag(), "Enemy");
    EXPECT_EQ(a->GetComponent<Probe>()->count, 7);
    // The second instance keeps the template's count of 1, so the first one's override of 7 was
    // written to its copy alone.
    EXPECT_EQ(b->GetComponent<Probe>()->count, 1);
    EXPECT_EQ(a->transform().GetChild(0)->object().GetComponent<Probe>()->label, "helmet");
    // The copy's reference points into the copy, not the template's original.
    EXPECT_EQ(a->GetComponent<Probe>()->target.get(), a->transform().GetChild(0));
    SceneObject* original = a->GetComponent<Probe>()->prefab.get();
    ASSERT_NE(original, nullptr);
    // An "@" reference leads to the template's own object, which lives in a separate library scene
    // and is untouched by overrides: its count is still 1.
    EXPECT_TRUE(original->scene().isTemplateLibrary());
    EXPECT_EQ(original->GetComponent<Probe>()->count, 1);
}

TEST_F(SceneLoading, TemplateProblemsAreReported) {
    // The template names itself, so expanding it without a check would never end.
    Write("templates/Loop.json", R"({"template": "Loop"})");
    Write("templates/Abs.json",
          "{\"components\": [{\"type\": \"Probe\",\n\"target\": \"/Player\"}]}");
    std::vector<std::string> errors;
    // The returned scene is dropped at once; only the messages matter here.
    Build(R"({"objects": [{"template": "Loop"}, {"template": "Abs"}]})", errors);
    bool loop = false, abs = false;
    // Both messages are searched for in the whole list, so the test does not depend on their order
    // or on what else is reported.
    for (const auto& e : errors) {
        loop = loop || e.find("template 'Loop' contains itself") != std::string::npos;
        // The message names the template's own file and line, not the scene that used the
        // template, and must match in full.
        abs = abs || e == File("templates/Abs.json") +
                              ":2: a template can only refer to its own objects or to templates, "
                              "not '/Player'";
    }
    EXPECT_TRUE(loop);
    EXPECT_TRUE(abs);
}

TEST_F(SceneLoading, LoadsByNameOnlyFromTheBuildList) {
    world.engine().AddSystem(std::make_unique<SceneLoadSystem>());
    Write("scenes/MainMenu.json", R"({"objects": [{"name": "Menu"}]})");
    LogCapture log;
    // A name is looked up in the project's build list and refused when it is not there, so a path
    // cannot be used to reach some other file.
    EXPECT_FALSE(SceneManager::LoadScene("../../etc/passwd"));
    EXPECT_TRUE(log.Contains("scene '../../etc/passwd' is not in the build list"));
    // An unknown name gives no load object at all, so callers have to check for null before they
    // use the result.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Secret"), nullptr);
    // Index 1 is the second entry of "scenes" in the fixture's project.json, which is MainMenu.
    EXPECT_TRUE(SceneManager::LoadScene(1));
    EXPECT_NE(SceneManager::ActiveSceneName(), "MainMenu");  // takes effect at the end of the frame
    world.Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
    EXPECT_EQ(world.scene().buildIndex(), 1);
    ASSERT_NE(world.scene().Find("Menu"), nullptr);
}

TEST_F(SceneLoading, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    world.engine().AddSystem(std::make_unique<SceneLoadSystem>());
    std::string objects;
    // The comma goes in front of every object but the first. Each Probe refers to O0, so objects
    // built in later frames need one from the first batch, and O0 refers to itself.
    for (int i = 0; i < 40; ++i)
        objects += std::string(i ? "," : "") + "{\"name\": \"O" + std::to_string(i) +
                   "\", \"components\": [{\"type\": \"Probe\", \"peer\": \"/O0:Probe\"}]}";
    Write("scenes/Level.json", "{\"objects\": [" + objects + "]}");
    auto load = SceneManager::LoadSceneAsync("Level");
    ASSERT_NE(load, nullptr);
    // Must be set before the first frame runs, or the finished scene could take over before the
    // test has looked at the waiting state.
    load->allowSceneActivation = false;
    std::vector<float> progress;
    // Eight frames are enough for the load to finish its work and then wait, so the later entries
    // repeat the same value.
    for (int i = 0; i < 8; ++i) {
        world.Frames(1);
        progress.push_back(load->progress());
    }
    // Equal neighbours count as sorted, so the test allows progress to stand still but not to
    // fall.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GT(progress.size(), 3u);
    EXPECT_LT(progress[1], 0.9f);  // spread over several frames
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_FALSE(load->isDone());
    // While activation is withheld, the load stays at 0.9 and the old scene remains the current
    // one.
    EXPECT_NE(world.scene().name(), "Level");
    load->allowSceneActivation = true;
    // One frame after permission is given, the prepared scene replaces the old one and progress
    // jumps from 0.9 to 1.
    world.Frames(1);
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(world.scene().name(), "Level");
    EXPECT_EQ(world.scene().roots().size(), 40u);
    // References across the batches were resolved.
    SceneObject* last = world.scene().Find("O39");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetComponent<Probe>()->peer->object().name(), "O0");
}

}  // namespace
}  // namespace tf::test
