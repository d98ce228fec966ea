// Controller and clip files: every problem is reported as "file:line: message", and the
// example content under content/anim loads cleanly and runs.
#include <filesystem>

#include "anim_fixture.h"
#include "platform/content/json_reader.h"
#include "platform/content/scene_builder.h"
#include "platform/core/log.h"

namespace tf::test {
namespace {

class ContentTest : public AnimTest {
protected:
    // Gives the controllers below a clip that loads, so a case that names it fails only for the
    // problem it is about.
    ContentTest() { AddClip("idle", R"({"loop": true, "length": 1})"); }
    // Loads a controller that must be refused and joins its messages, so one search covers them
    // all. The name "bad" becomes the file part of each message.
    std::string ControllerErrors(const std::string& json) {
        std::vector<std::string> errors;
        EXPECT_FALSE(AnimLibrary::Get().AddControllerText("bad", json, errors)) << json;
        std::string all;
        for (const auto& e : errors) all += e + "\n";
        return all;
    }
};

TEST_F(ContentTest, ControllerProblemsNameTheirLine) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // The line breaks inside each text place the fault on a known line: "Speed >> 2" comes after
    // three of them, hence "bad:4".
    const Case cases[] = {
        {"{\"layers\": []}", "bad:1: a controller needs \"layers\""},
        {"{\"layers\": [{\"states\": {\"A\": {\"clip\": \"idle\"}},\n"
         "  \"transitions\": [{\"from\": \"A\", \"to\": \"B\", \"when\": [\"X\"]}]}]}",
         "bad:2: no state 'B'"},
        {"{\"parameters\": {\"Speed\": \"float\"},\n"
         " \"layers\": [{\"states\": {\"A\": {}, \"B\": {}},\n"
         "  \"transitions\": [{\"from\": \"A\", \"to\": \"B\",\n"
         "     \"when\": [\"Speed >> 2\"]}]}]}",
         "bad:4: condition 'Speed >> 2': use > or <"},
        {"{\"parameters\": {\"Speed\": \"float\"},\n"
         " \"layers\": [{\"states\": {\"A\": {}, \"B\": {}},\n"
         "  \"transitions\": [{\"from\": \"A\", \"to\": \"B\", \"when\": [\"Spede > 1\"]}]}]}",
         "bad:3: condition 'Spede > 1': no parameter 'Spede'"},
        {"{\"parameters\": {\"Go\": \"trigger\"},\n"
         " \"layers\": [{\"states\": {\"A\": {}, \"B\": {}},\n"
         "  \"transitions\": [{\"from\": \"A\", \"to\": \"B\", \"when\": [\"!Go\"]}]}]}",
         "bad:3: condition '!Go': a trigger cannot be negated"},
        {"{\"layers\": [{\"states\": {\n  \"A\": {\"clip\": \"nope\"}}}]}",
         "bad:2: clip 'nope' could not be loaded"},
        {"{\"layers\": [{\"states\": {\n  \"A\": {\"clip\": \"../../etc/passwd\"}}}]}",
         "is not a plain name"},
        {"{\"parameters\": {\"N\": \"number\"}, \"layers\": [{\"states\": {\"A\": {}}}]}",
         "bad:1: parameter 'N': type is float, int, bool or trigger"},
        {"{\"layers\": [{\"states\": {\"A\": {}},\n \"wieght\": 1}]}",
         "bad:2: unknown key 'wieght' in a layer"},
        {"{\"layers\": [{\"states\": {\"A\": {}, \"B\": {}},\n"
         " \"transitions\": [{\"from\": \"A\", \"to\": \"B\"}]}]}",
         "bad:2: a transition needs conditions or an exit time"},
        {"{\"layers\": [ {\"states\": {\"A\": {}}} ", "bad:1:"},  // syntax
    };
    // A substring search lets a case report further problems, and lets an expected text leave out
    // the file and line. The second call runs only when the check fails, to print what was
    // reported.
    for (const Case& k : cases)
        EXPECT_NE(ControllerErrors(k.json).find(k.expected), std::string::npos)
            << "wanted: " << k.expected << "\ngot:\n"
            << ControllerErrors(k.json);
}

TEST_F(ContentTest, ClipProblemsNameTheirLine) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // The two position keys share time 0, so they are not increasing. Where "field" and "keys" are
    // on different lines, a bad field is reported at the line where its entry starts.
    const Case cases[] = {
        {"{\"transforms\": [{\"path\": \"A\",\n \"position\": [[0, 1, 2, 3], [0, 1, 2, 3]]}]}",
         "clip:2: position: key times must be >= 0 and increasing"},
        {"{\"transforms\": [{\"path\": \"A\",\n \"rotation\": [[0, 1, 2]]}]}",
         "clip:2: rotation: a key is [time, 3 values]"},
        {"{\"properties\": [{\"field\": \"alpha\",\n \"keys\": [[0, 1]]}]}",
         "clip:1: field 'alpha' is not of the form Component.field"},
        {"{\"properties\": [{\"field\": \"Image.color.q\", \"keys\": [[0, 1]]}]}",
         "clip:1: unknown element 'q'"},
        {"{\"events\": [{\"time\": 1}]}", "clip:1: an event needs \"time\" and \"function\""},
        {"{\"length\": -1}", "clip:1: length must be >= 0"},
    };
    for (const Case& k : cases) {
        // A new list for each case, so a message from an earlier case cannot satisfy a later one.
        std::vector<std::string> errors;
        EXPECT_FALSE(AnimLibrary::Get().AddClipText("clip", k.json, errors));
        std::string all;
        for (const auto& e : errors) all += e + "\n";
        EXPECT_NE(all.find(k.expected), std::string::npos) << "wanted: " << k.expected << "\ngot:\n"
                                                           << all;
    }
}

TEST_F(ContentTest, RuntimeMisusesAreLoggedOnceAndHarmless) {
    // The layers begin on the second line of this text, which is why the hook is reported as
    // "plain:2". An unknown hook does not stop the controller from loading.
    AddController("plain", R"({"parameters": {"Aim": "bool"},
        "layers": [{"states": {"A": {"clip": "idle", "hooks": ["NoSuchHook"]}}}]})");
    SceneObject& obj = world.Create("Actor");
    LogCapture log;
    AnimationController& c = Animated(obj, "plain");
    // A write of the wrong kind is dropped, so the bool is still false below; reading an unknown
    // parameter gives 0.
    c.SetFloat("Aim", 1);  // a bool
    c.SetBool("Missing", true);
    // Repeated on purpose: together with the GetFloat below, the missing name is used three times
    // and may be logged only once.
    c.SetBool("Missing", true);
    c.Play("Nowhere");
    EXPECT_FALSE(c.GetBool("Aim"));
    EXPECT_EQ(c.GetFloat("Missing"), 0);
    world.Frames(2, 0.05f);
    EXPECT_TRUE(log.Contains("plain:2: unknown state hook 'NoSuchHook'"));
    EXPECT_TRUE(log.Contains("parameter 'Aim' is of another kind"));
    EXPECT_TRUE(log.Contains("no state 'Nowhere'"));
    int missing = 0;
    // Each comparison adds 0 or 1. The quotes in the search text keep it to messages that name the
    // parameter.
    for (const auto& l : log.lines()) missing += l.find("'Missing'") != std::string::npos;
    EXPECT_EQ(missing, 1);

    // A controller that cannot be loaded must still get through a frame, with no layers to run.
    auto& broken = Animated(world.Create("Other"), "does_not_exist");
    world.Frames(1, 0.05f);
    EXPECT_EQ(broken.layerCount(), 0);
    EXPECT_TRUE(log.Contains("controller 'does_not_exist' could not be loaded"));
}

TEST_F(ContentTest, ExampleContentLoadsAndRunsOnAHumanoid) {
    namespace fs = std::filesystem;
    // Files are found by listing the folder, so content added later is checked without touching
    // this test.
    std::string dir = AnimLibrary::Get().folder();
    int files = 0;
    for (const char* kind : {"clips", "controllers"})
        for (const auto& f : fs::directory_iterator(dir + "/" + kind)) {
            std::string name = f.path().stem().string();
            std::vector<std::string> errors;
            // The two kinds load through different calls, and both take the bare name without
            // folder or extension. Any message counts as a failure, even if the load succeeds.
            bool ok = std::string(kind) == "clips"
                          ? AnimLibrary::Get().Clip(name, errors) != nullptr
                          : AnimLibrary::Get().Controller(name, errors) != nullptr;
            EXPECT_TRUE(ok) << name;
            for (const auto& e : errors) ADD_FAILURE() << e;
            ++files;
        }
    // Without this, empty folders would let the loop pass without checking anything.
    EXPECT_GT(files, 0);

    SceneObject& soldier = Humanoid();
    AnimationController& c = Animated(soldier, "soldier_example");
    c.SetFloat("Forward", 1);
    c.SetInt("WeaponType", 1);
    c.SetTrigger("Reload");
    // Half a second in. Reload is expected on layer 1, while the climb below is played on layer 0.
    world.Frames(10, 0.05f);
    EXPECT_EQ(c.GetCurrentStateInfo(1).name, "Reload");
    // The duration is a share of the current state's length, not seconds, so the 0.6 s that
    // follows must be enough to complete the fade.
    c.CrossFade("Climb", 0.2f);
    world.Frames(12, 0.05f);
    EXPECT_EQ(c.GetCurrentStateInfo(0).name, "Climb");
    EXPECT_GT(c.GetFloat("CurveSpeed"), 0.5f);
}

TEST_F(ContentTest, SceneFilesSetTheComponentsAndTheBoneMap) {
    Value spec;
    std::vector<std::string> errors;
    // The rig holds both a "Skull" and a "Head", so finding the head by its name would give the
    // wrong object and show that the map was ignored. "Tail" is no bone role, and its entry must
    // not spoil the one for the head.
    ASSERT_TRUE(ParseJson(R"({
      "name": "Model",
      "components": [
        {"type": "AnimationController", "controller": "soldier_example", "speed": 0.5,
         "boneMap": [{"bone": "Head", "path": "Rig/Skull"}, {"bone": "Tail", "path": "Rig"}]},
        {"type": "ClipPlayer", "clip": "CenterToRight", "playAutomatically": false}
      ],
      "children": [{"name": "Rig", "children": [{"name": "Skull"}, {"name": "Head"}]}]
    })",
                          "model.json", spec, errors));
    SceneBuilder builder(world.scene(), "model.json");
    SceneObject* model = builder.Build(spec, nullptr);
    // Run after Build and before the errors are read, so that problems from both steps are seen.
    // The front() below is evaluated only if the list is not empty.
    builder.ResolveReferences();
    EXPECT_TRUE(builder.errors().empty()) << builder.errors().front();
    ASSERT_NE(model, nullptr);
    auto* c = model->GetComponent<AnimationController>();
    auto* p = model->GetComponent<ClipPlayer>();
    ASSERT_TRUE(c && p);
    EXPECT_EQ(c->speed, 0.5f);
    // Capturing starts before the bone lookup, during which the unknown role is expected to be
    // logged.
    LogCapture log;
    EXPECT_EQ(c->GetBoneTransform(HumanBone::Head)->object().name(), "Skull");  // not "Head"
    EXPECT_TRUE(log.Contains("unknown bone role 'Tail'"));
    world.Frames(2, 0.05f);
    // Two frames have passed, so a clip that started by itself would be playing by now.
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(c->GetCurrentStateInfo(0).name, "Locomotion");
}

}  // namespace
}  // namespace tf::test
