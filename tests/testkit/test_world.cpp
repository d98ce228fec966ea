/*
 * Gives each test an engine built on reset process state, stepped by a fixed delta rather than a
 * clock. Content enters its scene as template copies or as JSON text, and loading problems surface
 * as test failures or returned strings.
 */
#include "testkit/test_world.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/content/content_library.h"
#include "platform/content/json_reader.h"
#include "platform/content/scene_builder.h"
#include "platform/core/random.h"

namespace tf::test {

TestWorld::TestWorld() {
    ResetProcessStatics();
    RegisterCoreTypes();
    // Seeded before the engine exists, so random draws made during its construction repeat too.
    Random::InitState(1);
    engine_ = std::make_unique<Engine>();
}

TestWorld::~TestWorld() { engine_.reset(); }

SceneObject& TestWorld::Spawn(const std::string& templateName, const Vec3& position,
                              const Quat& rotation) {
    std::vector<std::string> errors;
    SceneObject* original = ContentLibrary::Get().Template(templateName, errors);
    for (const auto& e : errors) ADD_FAILURE() << e;
    if (!original) {
        ADD_FAILURE() << "no template '" << templateName << "'";
        // ADD_FAILURE lets the test run on, so a bare object backs the returned reference.
        return Create(templateName);
    }
    return scene().Spawn(*original, position, rotation);
}

void TestWorld::Frames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine_->Frame(dt);
}

void TestWorld::Seconds(float seconds, float dt) {
    // The small slack absorbs float error: a quotient just above 60 stays 60 frames, while 30.6
    // still rounds up to 31.
    int n = static_cast<int>(std::ceil(seconds / dt - 1e-4f));
    Frames(n, dt);
}

std::vector<std::string> BuildSceneText(Scene& into, const std::string& text,
                                        const std::string& file) {
    std::vector<std::string> errors;
    Value root;
    if (!ParseJson(text, file, root, errors)) return errors;
    SceneBuilder builder(into, file);
    builder.BuildAll(root);
    // Runs after BuildAll, once the objects that references name have been built.
    builder.ResolveReferences();
    return builder.errors();
}

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tenfold-test-XXXXXX").string();
    char* p = mkdtemp(tmpl.data());
    path_ = p ? p : tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace tf::test
