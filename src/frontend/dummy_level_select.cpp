/*
 * Stores a mission number and then loads the gameplay scene, which gets no argument.
 */
#include "frontend/dummy_level_select.h"

#include <string>

#include "core/preference_keys.h"
#include "platform/content/scene_manager.h"

namespace tf {

void DummyLevelSelect::Launch(int mission) {
    // Written before the load, so the number is already stored when the new scene starts.
    Write(pref::kLevelSelected, mission);
    LoadLevel();
}

// Called on its own, this leaves the stored mission number as it was.
void DummyLevelSelect::LoadLevel() {
    SceneManager::LoadScene(std::string(pref::kGameplaySceneName));
}

void DummyLevelSelect::Describe(TypeInfo<DummyLevelSelect>& t) {
    using D = DummyLevelSelect;
    t.Operation("Level1", &D::Level1)
        .Operation("Level2", &D::Level2)
        .Operation("Level3", &D::Level3)
        .Operation("Level4", &D::Level4)
        .Operation("Level5", &D::Level5)
        .Operation("Level6", &D::Level6)
        .Operation("Level7", &D::Level7)
        .Operation("Level8", &D::Level8)
        .Operation("LoadLevel", &D::LoadLevel);
}

}  // namespace tf
