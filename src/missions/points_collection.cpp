#include "missions/points_collection.h"

#include "core/preference_keys.h"
#include "platform/content/scene_manager.h"

namespace tf {

void PointsCollection::OnCreate() {
    Index = 0;
    Write(pref::kRestartLevelName, SceneManager::ActiveSceneName());
}

}  // namespace tf
