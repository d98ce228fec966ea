#include "player/follow_target.h"

#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/physics_body.h"

namespace tf {

void FollowTarget::FindTargetPlayer() {
    if (SceneObject* player = scene().FindWithTag("Player")) target = &player->transform();
}

void FollowTarget::OnStart() {
    if (!target && autoTargetPlayer) FindTargetPlayer();
}

void FollowTarget::OnPhysicsStep() {
    // Only a missing target is looked for again: one that exists but is switched off stays.
    if (autoTargetPlayer && !target) FindTargetPlayer();
    if (!target) return;
    auto* body = target->object().GetComponent<PhysicsBody>();
    if (!body || body->isKinematic) return;
    Follow(Time::deltaTime());
}

}  // namespace tf
