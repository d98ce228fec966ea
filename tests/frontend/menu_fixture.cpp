#include "menu_fixture.h"

#include "platform/content/content_library.h"
#include "platform/content/scene_manager.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/prefs/preference_store.h"
#include "platform/services/services_system.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_tap.h"
#include "register_all_types.h"

namespace tf::test {

MenuScene::MenuScene() {
    RegisterAllTypes();
    PreferenceStore::Install(std::make_unique<PreferenceStore>());
    auto recording = std::make_unique<RecordingAdverts>();
    adverts = recording.get();
    AdvertService::Install(std::move(recording));
}

MenuScene::~MenuScene() { Time::SetTimeScale(1); }

void MenuScene::Open() {
    std::vector<std::string> errors;
    ContentLibrary& lib = ContentLibrary::Get();
    lib.LoadProjectSettings(errors);
    auto scene = SceneManager::BuildFromFile(lib.ScenePath("MainMenu"), "MainMenu", errors);
    ASSERT_TRUE(scene && errors.empty()) << ::testing::PrintToString(errors);
    Engine& e = world.engine();
    e.AddSystem(std::make_unique<InputSystem>());
    e.AddSystem(std::make_unique<UiSystem>());
    e.AddSystem(std::make_unique<ServicesSystem>());
    e.SetSceneNow(std::move(scene));
    world.Frames(2);
}

SceneObject* MenuScene::At(const std::string& path) {
    auto slash = path.find('/');
    std::string root = path.substr(0, slash);
    for (SceneObject* r : world.scene().roots()) {
        if (r->name() != root) continue;
        if (slash == std::string::npos) return r;
        Transform* t = r->transform().Find(path.substr(slash + 1));
        return t ? &t->object() : nullptr;
    }
    return nullptr;
}

bool MenuScene::Shown(const std::string& path) {
    SceneObject* o = At(path);
    return o && o->activeInHierarchy();
}

void MenuScene::Tap(const std::string& path, int settle) {
    Vec2 p{0};
    std::string why;
    ASSERT_TRUE(ResolveUiTap(world.scene(), path, p, why)) << path << ": " << why;
    Input::FeedTouch(7, Input::Phase::Down, p);
    world.Frames(1);
    Input::FeedTouch(7, Input::Phase::Up, p);
    world.Frames(settle);
}

}  // namespace tf::test
