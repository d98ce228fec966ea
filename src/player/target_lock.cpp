/*
 * Supplies the default visibility test of a lock, walking from the locked enemy to one renderer.
 */
#include "player/target_lock.h"

#include "platform/core/scene_object.h"
#include "platform/render/mesh_renderer.h"

namespace tf {

bool TargetLock::TargetOnScreen() const {
    SceneObject* enemy = LockedTarget();
    if (!enemy) return false;
    Transform* first = enemy->transform().GetChild(0);
    Transform* second = first ? first->GetChild(1) : nullptr;
    auto* r = second ? second->object().GetComponent<MeshRenderer>() : nullptr;
    // A broken link anywhere on the way counts as off screen.
    return r && r->isVisible();
}

}  // namespace tf
