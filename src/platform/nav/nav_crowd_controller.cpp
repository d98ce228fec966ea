/*
 * Passes the owner's wanted velocity to the scene's NavMesh and hands back the one its last crowd
 * update stored, so an answer lags the request.
 */
#include "platform/nav/nav_crowd_controller.h"

#include "platform/core/scene.h"
#include "platform/nav/nav_mesh.h"

namespace tf {

Vec3 NavCrowdController::Move(const Vec3& desiredVelocity) {
    requested_ = desiredVelocity;
    return velocity_;
}

void NavCrowdController::OnEnable() {
    if (!scene().isTemplateLibrary()) NavMesh::Of(scene()).AddCrowdAgent(*this);
}
void NavCrowdController::OnDisable() {
    if (auto* m = scene().FindExtension<NavMesh>()) m->RemoveCrowdAgent(*this);
    // Clears the avoidance state so that a re-enabled agent does not resume an old wait.
    velocity_ = Vec3(0);
    blocked_ = standing_ = paramsBlocked_ = false;
    slowFor_ = waitFor_ = 0;
}
void NavCrowdController::OnDestroy() {
    if (auto* m = scene().FindExtension<NavMesh>()) m->RemoveCrowdAgent(*this);
}

}  // namespace tf
