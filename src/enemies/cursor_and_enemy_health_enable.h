#pragma once
// What lies under the player's aim: the aim cursor turns red over an enemy and that enemy's
// health bar shows. For now only what the input mapping calls when aiming stops exists: the
// instance and the two resets. Reading the aim, the cursor images and the health bars come with
// the target-marking work.
//
// The input mapping (in the player library, below this one) reaches it through the player's
// TargetMarking interface: this one registers itself there when it starts.
#include "platform/core/reflect.h"
#include "player/target_marking.h"

namespace tf {

class CursorAndEnemyHealthEnable : public TargetMarking {
public:
    // The last one started; absent in scenes without target marking.
    static inline Ref<CursorAndEnemyHealthEnable> Instance;

    void OnStart() override {
        Instance = this;
        Current = this;
    }

    // The aim cursor back to its plain (white) face. Nothing to change until the cursor
    // images come with the target-marking work.
    void WhiteCursor() override {}
    // Hides the health bar of the enemy under the aim. Nothing to hide until the health bars
    // come with the target-marking work.
    void DisableTarget() override {}

    static void ResetStatics() {
        Instance.reset();
        TargetMarking::ResetStatics();
    }
    static void Describe(TypeInfo<CursorAndEnemyHealthEnable>& t) {
        t.Operation("WhiteCursor", &CursorAndEnemyHealthEnable::WhiteCursor)
            .Operation("DisableTarget", &CursorAndEnemyHealthEnable::DisableTarget);
    }
};

}  // namespace tf
