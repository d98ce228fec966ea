/*
 * Holds the start scene for kDelaySeconds, then asks for the menu scene to be loaded
 * asynchronously.
 */
#include "frontend/load_menu.h"

#include "platform/content/scene_manager.h"
#include "platform/core/time.h"

namespace tf {

void LoadMenu::OnStart() { Schedule("LoadMenuScene", kDelaySeconds); }

// Repeated every frame, so a time scale changed during the wait is put back.
void LoadMenu::OnFrame() { Time::SetTimeScale(1); }

void LoadMenu::LoadMenuScene() { SceneManager::LoadSceneAsync("MainMenu"); }

void LoadMenu::Describe(TypeInfo<LoadMenu>& t) {
    t.Operation("LoadMenuScene", &LoadMenu::LoadMenuScene);
}

}  // namespace tf
