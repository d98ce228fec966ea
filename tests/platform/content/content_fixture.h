/*
 * Gives content tests a running world, a temporary folder and a component whose fields cover the
 * kinds the loader fills. Setup writes the settings into the folder, makes it the library's root
 * and loads them; a test then writes templates and builds scenes from text. The content library is
 * one shared instance, so teardown points it back at the regular test content.
 */
#pragma once
// A throwaway content folder with project settings, and a component with fields of every
// common kind for the loader to fill.
#include <filesystem>
#include <fstream>

#include "platform/content/content_library.h"
#include "platform/content/scene_manager.h"
#include "platform/core/project_settings.h"
#include "testkit/test_world.h"

namespace tf::test {

struct Probe : Behaviour {
    enum class Mode { off, on, blink };
    int count = 0;
    Mode mode = Mode::off;
    float radius = 1;  // limited to 0..100
    std::vector<Ref<Transform>> targets;
    std::string sceneName;  // a build-list name
    float speed = 1;
    bool flag = false;
    std::string label;
    Vec3 offset{0};
    std::vector<int> list;
    Ref<Transform> target;
    Ref<SceneObject> prefab;
    Ref<Probe> peer;
    // The strings are the keys used in scene files and need not match the member: sceneName is
    // read from "scene". Range and CheckName apply to the field registered just before them, so
    // their place in the chain matters.
    static void Describe(TypeInfo<Probe>& t) {
        t.Field("count", &Probe::count)
            .Field("speed", &Probe::speed)
            .Field("flag", &Probe::flag)
            .Field("label", &Probe::label)
            .Field("offset", &Probe::offset)
            .Field("list", &Probe::list)
            .Field("target", &Probe::target)
            .Field("prefab", &Probe::prefab)
            .Field("peer", &Probe::peer)
            .Field("mode", &Probe::mode)
            .Field("radius", &Probe::radius)
            .Range(0, 100)
            .Field("targets", &Probe::targets)
            .Field("scene", &Probe::sceneName)
            .CheckName(&ContentLibrary::CheckSceneName);
    }
};

class ContentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterType<Probe>("Probe");
        std::filesystem::create_directories(dir.File("scenes"));
        std::filesystem::create_directories(dir.File("templates"));
        // A scene's place in this list is its build index, counted from 0, so MainMenu is 1. Tests
        // also rely on Player being layer 8.
        Write("project.json", R"({"layers": {"8": "Player", "9": "Enemy"},
            "tags": ["Player", "Enemy"], "scenes": ["Loading", "MainMenu", "Level"]})");
        ContentLibrary::Get().SetRoot(dir.path());
        std::vector<std::string> errors;
        ContentLibrary::Get().LoadProjectSettings(errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
    }
    void TearDown() override { ContentLibrary::Get().SetRoot(TENFOLD_TEST_CONTENT); }

    void Write(const std::string& rel, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // anything reads it.
        std::ofstream(dir.File(rel)) << text;
    }
    // Builds a scene from text; returns it and its problems.
    std::unique_ptr<Scene> Build(const std::string& text, std::vector<std::string>& errors) {
        // Each call overwrites the same file, and messages carry its path. Templates the scene
        // uses must be written before this.
        Write("scenes/Level.json", text);
        return SceneManager::BuildFromFile(dir.File("scenes/Level.json"), "Level", errors);
    }
    std::string File(const std::string& rel) { return dir.File(rel); }

    TestWorld world;
    TempDir dir;
};

}  // namespace tf::test
