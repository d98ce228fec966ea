#pragma once
// Base of the camera rig: finds the player (the object tagged "Player") and, every physics
// step, hands the step to Follow() while the player has a physics body that is not kinematic.
#include "platform/core/reflect.h"

namespace tf {

class FollowTarget : public Behaviour {
public:
    // The followed object; absent until authored or found.
    Ref<Transform> target;
    // Find the object tagged "Player" when `target` is missing (at start and every step).
    bool autoTargetPlayer = true;

    // Moves the rig for one step of `deltaTime` seconds.
    virtual void Follow(float deltaTime) = 0;
    // target = the first active object tagged "Player"; unchanged when there is none.
    void FindTargetPlayer();
    void SetTarget(Transform* newTransform) { target = newTransform; }
    Transform* Target() const { return target.get(); }

    void OnStart() override;
    void OnPhysicsStep() override;

    static void Describe(TypeInfo<FollowTarget>& t) {
        t.Field("target", &FollowTarget::target)
            .Field("autoTargetPlayer", &FollowTarget::autoTargetPlayer)
            .Operation("FindTargetPlayer", &FollowTarget::FindTargetPlayer);
    }
};

}  // namespace tf
