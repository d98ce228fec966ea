/*
 * Finds the rig's camera below the object, then climbs from it to the pivot.
 */
#include "player/pivot.h"

#include "platform/render/camera.h"

namespace tf {

void Pivot::FindCameraAndPivot() {
    // Cleared first so an early return leaves no stale references.
    cam.reset();
    pivot.reset();
    Camera* camera = object().GetComponentInChildren<Camera>(true);
    if (!camera) return;
    cam = &camera->transform();
    if (Transform* holder = cam->parent()) pivot = holder->parent();
}

}  // namespace tf
