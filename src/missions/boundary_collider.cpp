#include "missions/boundary_collider.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"

namespace tf {

void BoundaryCollider::Warn(const Collider& edge) {
    if (!edge.object().CompareTag("BoundaryCollider") || !textObj) return;
    textObj->SetActive(true);
    // A fresh touch restarts the 1.5 s rather than stacking hides.
    Cancel("DisableText");
    Schedule("DisableText", kWarningTime);
}

void BoundaryCollider::OnTriggerEnter(Collider& other) { Warn(other); }

void BoundaryCollider::OnContact(const Collision& c) {
    if (c.collider) Warn(*c.collider);
}

void BoundaryCollider::DisableText() {
    if (textObj) textObj->SetActive(false);
}

}  // namespace tf
