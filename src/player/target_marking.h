#pragma once
// What the input mapping calls of target marking (the red aim cursor and the enemy health bar,
// in the enemies library above the player) when aiming stops. CursorAndEnemyHealthEnable
// implements it and publishes itself in Current when it starts (the last one started wins).
#include "platform/core/component.h"

namespace tf {

class TargetMarking : public Behaviour {
public:
    // Absent in scenes without target marking.
    static inline Ref<TargetMarking> Current;

    // The aim cursor back to its plain (white) face.
    virtual void WhiteCursor() = 0;
    // Hides the health bar of the enemy under the aim.
    virtual void DisableTarget() = 0;

    static void ResetStatics() { Current.reset(); }
};

}  // namespace tf
