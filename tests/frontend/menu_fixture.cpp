/*
 * Drives the main menu scene headlessly through the same touch input a player uses. The
 * constructor installs a recording advert service before Open loads the scene, and lookups work
 * only after that. Paths lead to objects, and a tap turns its path into a screen point.
 */
#include "menu_fixture.h"

#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/ui_tap.h"

namespace tf::test {

MenuScene::MenuScene() {
    auto recording = std::make_unique<RecordingAdverts>();
    adverts = recording.get();
    AdvertService::Install(std::move(recording));
}

MenuScene::~MenuScene() { Time::SetTimeScale(1); }

void MenuScene::Open() {
    ASSERT_TRUE(world.Load("MainMenu") && world.problems().empty())
        << ::testing::PrintToString(world.problems());
    world.Frames(2);
}

SceneObject* MenuScene::At(const std::string& path) {
    auto slash = path.find('/');
    // Without a slash, find returns npos and substr takes the whole string, so a bare "Canvas"
    // names the root itself.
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
    // Press and release fall in separate frames, so the press is processed before the finger
    // lifts.
    world.Frames(1);
    Input::FeedTouch(7, Input::Phase::Up, p);
    world.Frames(settle);
}

}  // namespace tf::test
