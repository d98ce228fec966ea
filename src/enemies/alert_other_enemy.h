#pragma once
// Runs once when its soldier is killed: alerts the soldiers within viewRadius of the victim,
// strips the victim of its enemy identity (untagged, layer 0, perception destroyed) and, 0.2 s
// later, plays one of its two death clips. Disabled while the soldier lives.
#include "platform/core/reflect.h"

namespace tf {

class AlertOtherEnemy : public Behaviour {
public:
    static constexpr float kClipDelay = 0.2f;

    Ref<Transform> target;  // collider under examination
    float viewRadius = 15;
    bool OnlyOnce = false;  // the alert has run
    LayerMask targetMask;   // copied from the soldier's FieldOfView at start

    void OnStart() override;
    void MoveTowardsPlayer();
    void PlayAnim();

    static void Describe(TypeInfo<AlertOtherEnemy>& t);
};

}  // namespace tf
