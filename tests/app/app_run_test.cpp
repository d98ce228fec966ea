// Whole runs of the app on small damaged content: a lost scene is an error with a non-zero
// exit, and check-content reports each real problem as file:line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app_options.h"
#include "check_content.h"
#include "platform/content/content_library.h"
#include "platform/core/log.h"
#include "register_all_types.h"
#include "run_game.h"
#include "testkit/test_world.h"

namespace tf {
namespace {

// Gives each test its own copy of the test content to damage, with helpers that either run the
// game on that copy or check it.
class AppRun : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        fs::copy(TENFOLD_TEST_CONTENT, dir.File("content"), fs::copy_options::recursive);
    }
    // The library is shared by the whole process and Check() points it at the copy, so the root is
    // put back for the tests that follow.
    void TearDown() override { ContentLibrary::Get().SetRoot(TENFOLD_TEST_CONTENT); }
    void Write(const std::string& rel, const std::string& text) {
        // Replaces a file that exists, but does not create folders. The temporary stream closes at
        // the end of the statement, so the text is written out before anything reads it.
        std::ofstream(dir.File("content/" + rel)) << text;
    }
    int Run(const std::string& scene) {
        AppOptions o;
        o.headless = true;
        // Two frames are enough to load the scene and step it, and they make the run end by
        // itself.
        o.frames = 2;
        o.scene = scene;
        o.contentDir = dir.File("content");
        o.dataDir = dir.File("data");
        return RunGame(o);
    }
    std::vector<std::string> Check() {
        RegisterAllTypes();
        ContentLibrary::Get().SetRoot(dir.File("content"));
        return CheckAllContent();
    }
    // Searches for a fragment, so expectations can leave out the start of a path and the end of a
    // message.
    static bool Has(const std::vector<std::string>& problems, const std::string& fragment) {
        for (const auto& p : problems)
            if (p.find(fragment) != std::string::npos) return true;
        return false;
    }
    test::TempDir dir;
};

TEST_F(AppRun, ALostSceneIsAnErrorWithANonZeroExit) {
    // The second "objects" key comes after the line break, which is why the log is expected to say
    // Loading.json:2.
    Write("scenes/Loading.json", "{\"objects\": [{\"name\": \"A\"}],\n\"objects\": []}");
    std::filesystem::remove(dir.File("content/scenes/MainMenu.json"));
    // An existing file that is not a scene, outside the content folder. The loop over the log
    // below checks that its text is not echoed in an error.
    std::ofstream(dir.File("passwd")) << "root:x:0:0:root:/root:/bin/bash\n";
    LogCapture log;
    EXPECT_NE(Run("Loading"), 0);   // a duplicate key
    EXPECT_NE(Run("MainMenu"), 0);  // listed, no file
    EXPECT_NE(Run(dir.File("passwd")), 0);
    EXPECT_NE(Run(dir.File("nothing.json")), 0);
    for (const auto& line : log.lines()) EXPECT_EQ(line.find("root:"), std::string::npos) << line;
    EXPECT_TRUE(log.Contains("Loading.json:2: duplicate key 'objects'"));
    // A scene left undamaged still exits with 0, so the failures above come from the damage and
    // not from the setup.
    EXPECT_EQ(Run("Proving"), 0);
}

TEST_F(AppRun, CheckContentReportsEveryRealProblem) {
    // The copy must start with no problems, or those found later could not be put down to the
    // damage done here.
    ASSERT_EQ(Check(), std::vector<std::string>{});
    std::filesystem::remove(dir.File("content/scenes/MainMenu.json"));
    std::filesystem::remove(dir.File("content/input/bindings.json"));
    std::filesystem::remove(dir.File("content/services.json"));
    Write("scenes/Bad.json", R"({"objects": [
  {"name": "A", "layer": 4294967297},
  {"name": "B", "position": [0, 1e308, 0]},
  {"name": "C", "components": [{"type": "AnimationController", "controller": "nope"}]},
  {"name": "D", "components": [{"type": "Image", "sprite": "../../../../etc/passwd"}]},
  {"name": "E", "components": [{"type": "BoxCollider", "size": [1000000, 1, 1000000]}]},
  {"name": "F", "components": [{"type": "Terrain", "size": [5e5, 10, 5e5]}]},
  {"name": "G", "components": [{"type": "CoverPosition", "coverType": 99}]}
]})");
    Write("anim/controllers/fast.json", R"({"parameters": {}, "layers": [{"name": "Base",
  "default": "Run", "states": {"Run": {"clip": "player_climb", "speed": 1000}}}]})");
    Write("anim/clips/huge.json", R"({"loop": true, "parameters": [{"parameter": "X",
  "keys": [[0, 1e38], [1, -1e38]]}]})");
    auto problems = Check();
    for (const char* expected :
         {"scenes/MainMenu.json:0: scene 'MainMenu' is on the build list",
          "input/bindings.json:0: missing", "services.json:0: missing",
          "Bad.json:2: layer must be 0..31", "Bad.json:3: number 1e+308 is beyond the limit",
          "Bad.json:4: 'controller': unknown animation controller 'nope'",
          "Bad.json:5: 'sprite': '../../../../etc/passwd' is not a path inside",
          "Bad.json:6: 'size': 1000000 is outside 0..4000",
          "Bad.json:7: 'size': 500000 is outside 0..4000",
          "Bad.json:8: 99 is not one of the values 0, 1", "fast.json:2: speed: at most 100",
          "huge.json:2: "}) {
        // EXPECT lets the loop go on, so one run shows every expected report that did not appear,
        // along with the full list.
        EXPECT_TRUE(Has(problems, expected)) << expected << "\n"
                                             << testing::PrintToString(problems);
    }
}

}  // namespace
}  // namespace tf
