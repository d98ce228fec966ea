#include "missions/boundary_collider.h"

#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"

namespace tf {

void BoundaryCollider::Warn(const Collider& edge) {
    if (!edge.object().CompareTag("BoundaryCollider") || !textObj) return;
    textObj->SetActive(true);
    // A fresh touch (contacts come every step while the player leans on the edge) moves the
    // hiding time on; one scheduled hide at a time, so touching costs no scheduling per step.
    hideAt_ = Time::time() + kWarningTime;
    if (!IsScheduled("DisableText")) Schedule("DisableText", kWarningTime);
}

void BoundaryCollider::OnTriggerEnter(Collider& other) { Warn(other); }

void BoundaryCollider::OnContact(const Collision& c) {
    if (c.collider) Warn(*c.collider);
}

void BoundaryCollider::DisableText() {
    double left = hideAt_ - Time::time();
    if (left > 1e-3) {
        Schedule("DisableText", static_cast<float>(left));
        return;
    }
    if (textObj) textObj->SetActive(false);
}

}  // namespace tf
