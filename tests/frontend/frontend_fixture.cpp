/*
 * Builds the headless world that the front-end tests run in. Component types are registered first,
 * then a fresh preference store and a recording advert service replace the global ones, and input
 * and scene loading join the engine. Last, a small project is written to a temporary folder and
 * made the content root, so its files must exist before the settings are read.
 */
#include "frontend_fixture.h"

#include <filesystem>
#include <fstream>

#include "frontend/register_types.h"
#include "platform/audio/register_types.h"
#include "platform/content/content_library.h"
#include "platform/content/scene_manager.h"
#include "platform/input/input_system.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/register_types.h"
#include "platform/services/register_types.h"
#include "platform/ui/register_types.h"

namespace tf::test {

FrontendTypes::FrontendTypes() {
    RegisterRenderTypes();
    RegisterUiTypes();
    RegisterAudioTypes();
    RegisterServicesTypes();
    RegisterFrontendTypes();
}

FrontendTest::FrontendTest() {
    PreferenceStore::Install(std::make_unique<PreferenceStore>());
    auto recording = std::make_unique<RecordingAdverts>();
    // The service takes ownership of the recorder; this raw pointer is kept only so that tests can
    // read the recorded calls.
    adverts = recording.get();
    AdvertService::Install(std::move(recording));
    world.engine().AddSystem(std::make_unique<InputSystem>());
    world.engine().AddSystem(std::make_unique<SceneLoadSystem>());
    std::filesystem::create_directories(dir.File("scenes"));
    std::filesystem::create_directories(dir.File("templates"));
    std::ofstream(dir.File("project.json"))
        << R"({"tags": ["Player"], "scenes": ["Loading", "MainMenu", "Level"]})";
    for (const char* name : {"Loading", "MainMenu", "Level"})
        WriteScene(name, std::string(R"({"objects": [{"name": "In)") + name + "\"}]}");
    ContentLibrary::Get().SetRoot(dir.path());
    std::vector<std::string> errors;
    ContentLibrary::Get().LoadProjectSettings(errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The content library is global, so its root goes back to the test content before the temporary
// folder disappears with its member.
FrontendTest::~FrontendTest() { ContentLibrary::Get().SetRoot(TENFOLD_TEST_CONTENT); }

void FrontendTest::WriteScene(const std::string& name, const std::string& text) {
    std::ofstream(dir.File("scenes/" + name + ".json")) << text;
}

SceneObject& FrontendTest::Obj(const std::string& name, Transform* parent, bool active) {
    SceneObject& o = world.Create(name, parent);
    o.SetActive(active);
    return o;
}

void FrontendTest::FinishVideo() {
    // Queuing alone raises nothing; the dispatch delivers the completion before this returns.
    AdvertService::Instance().QueueRewardedVideoCompleted();
    AdvertService::Instance().DispatchEvents();
}

}  // namespace tf::test
