#pragma once
// What the camera rig and the aiming IK read and reset of the auto-target lock, which lives with
// target marking in the enemies library above the player. There is one lock for the whole game:
// LookTarget (on the player) implements it and publishes itself in Current at creation.
#include "platform/core/component.h"

namespace tf {

class TargetLock : public Behaviour {
public:
    // The lock the player's rig and IK talk to; absent in scenes without target marking.
    static inline Ref<TargetLock> Current;

    // A target is locked.
    virtual bool Locked() const = 0;
    // A target is locked while aiming: the rig points at it instead of following look input.
    virtual bool LockedWhileAiming() const = 0;
    // The locked enemy; nullptr when none (or destroyed while locked).
    virtual SceneObject* LockedTarget() const = 0;
    // The lock marker; may be absent.
    virtual SceneObject* Marker() const = 0;
    // The marker still has to be attached to the locked target; MarkerAttached() says it was.
    virtual bool MarkerPending() const = 0;
    // The locked target's body is seen by a camera; the rig lets go of a lock that is not.
    // By default: the renderer on the second child of the target's first child.
    virtual bool TargetOnScreen() const;
    virtual void MarkerAttached() = 0;
    // Drops the lock (the marker is to be attached again next time). The marker object itself
    // is left to the caller.
    virtual void ReleaseLock() = 0;

    static void ResetStatics() { Current.reset(); }
};

}  // namespace tf
