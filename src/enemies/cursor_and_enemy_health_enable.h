#pragma once
// What lies under the player's aim: the aim cursor turns red over an enemy and that enemy's
// health bar shows. For now only what the input mapping calls when aiming stops exists: the
// instance and the two resets. Reading the aim, the cursor images and the health bars come with
// the target-marking work.
//
// Kept in this header on purpose: the enemies library does not exist yet, and the input mapping
// (in the player library) must not depend on a library that will depend on the player.
#include "platform/core/reflect.h"

namespace tf {

class CursorAndEnemyHealthEnable : public Behaviour {
public:
    // The last one started; absent in scenes without target marking.
    static inline Ref<CursorAndEnemyHealthEnable> Instance;

    void OnStart() override { Instance = this; }

    // The aim cursor back to its plain (white) face. Nothing to change until the cursor
    // images come with the target-marking work.
    void WhiteCursor() {}
    // Hides the health bar of the enemy under the aim. Nothing to hide until the health bars
    // come with the target-marking work.
    void DisableTarget() {}

    static void ResetStatics() { Instance.reset(); }
    static void Describe(TypeInfo<CursorAndEnemyHealthEnable>& t) {
        t.Operation("WhiteCursor", &CursorAndEnemyHealthEnable::WhiteCursor)
            .Operation("DisableTarget", &CursorAndEnemyHealthEnable::DisableTarget);
    }
};

}  // namespace tf
