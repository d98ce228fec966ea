#pragma once
// The auto-target lock on the player: which enemy the aim is locked on and the marker shown on
// it. For now only what the camera rig and the crosshair read and reset exists: the shared lock
// flags, the locked enemy, the marker and the initial flags copied at creation. The lock logic
// itself comes with the target-marking work.
//
// The camera rig and the aiming IK (in the player library, below this one) reach it through
// the player's TargetLock interface: this one registers itself there at creation.
#include <string>

#include "platform/core/reflect.h"
#include "player/target_lock.h"

namespace tf {

class LookTarget : public TargetLock {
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
        Current = this;
    }

    // ---- TargetLock, as the player's camera rig and IK read it.
    bool Locked() const override { return TargetLockedRef; }
    bool LockedWhileAiming() const override { return TargetLockedRef && aimingRef; }
    SceneObject* LockedTarget() const override { return Target.get(); }
    SceneObject* Marker() const override { return TargetCursor.get(); }
    bool MarkerPending() const override { return MakeItChild; }
    void MarkerAttached() override { MakeItChild = false; }
    void ReleaseLock() override {
        currentName.clear();
        TargetLockedRef = false;
        aimingRef = false;
        MakeItChild = true;
    }

    static void ResetStatics() {
        TargetLockedRef = false;
        aimingRef = false;
        Target.reset();
        MakeItChild = true;
        currentName.clear();
        TargetLock::ResetStatics();
    }
    static void Describe(TypeInfo<LookTarget>& t) {
        t.Field("TargetCursor", &LookTarget::TargetCursor)
            .Field("TargetLocked", &LookTarget::TargetLocked)
            .Field("aiming", &LookTarget::aiming);
    }
};

}  // namespace tf
