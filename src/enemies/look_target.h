#pragma once
// The auto-target lock on the player: which enemy the aim is locked on and the marker shown on
// it. For now only what the camera rig and the crosshair read and reset exists: the shared lock
// flags, the locked enemy, the marker and the initial flags copied at creation. The lock logic
// itself comes with the target-marking work.
//
// Kept in this header on purpose: the enemies library does not exist yet, and the camera rig
// (in the player library) must not depend on a library that will depend on the player.
#include <string>

#include "platform/core/reflect.h"

namespace tf {

class LookTarget : public Behaviour {
public:
    // ---- Shared lock state (one lock for the whole game).
    static inline bool TargetLockedRef = false;  // a target is locked
    static inline bool aimingRef = false;        // set together with TargetLockedRef
    static inline Ref<SceneObject> Target;       // the locked enemy; absent when none
    static inline bool MakeItChild = true;       // the marker still has to be attached to Target
    static inline std::string currentName;       // name of the enemy being locked; empty: none

    Ref<SceneObject> TargetCursor;  // the lock marker; may be absent
    bool TargetLocked = false;      // copied into TargetLockedRef at creation
    bool aiming = false;            // copied into aimingRef at creation

    void OnCreate() override {
        TargetLockedRef = TargetLocked;
        aimingRef = aiming;
    }

    static void ResetStatics() {
        TargetLockedRef = false;
        aimingRef = false;
        Target.reset();
        MakeItChild = true;
        currentName.clear();
    }
    static void Describe(TypeInfo<LookTarget>& t) {
        t.Field("TargetCursor", &LookTarget::TargetCursor)
            .Field("TargetLocked", &LookTarget::TargetLocked)
            .Field("aiming", &LookTarget::aiming);
    }
};

}  // namespace tf
