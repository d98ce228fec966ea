#pragma once
// The auto-target lock on the player. With the "AutoTarget" setting on, a ray along the aim
// that finds a living enemy whose body is on screen starts a lock on it; while the aim stays on
// that same enemy the lock holds: the camera rig and the aiming IK (player library) point at
// it and hang the marker on it, and any hit on it kills it. Letting go of the aim drops the
// lock, hides the marker and brings the crosshair back; the kill drops it too.
//
// The rig and the IK reach it through the player's TargetLock interface: this one registers
// itself there at creation.
#include <string>

#include "platform/core/reflect.h"
#include "platform/physics/physics_types.h"
#include "player/target_lock.h"

namespace tf {

class StateManager;
class HandleShooting;
class MeshRenderer;

class LookTarget : public TargetLock {
public:
    static constexpr float kLockRange = 200;

    // ---- Shared lock state (one lock for the whole game).
    static inline bool TargetLockedRef = false;  // a target is locked
    static inline bool aimingRef = false;        // set together with TargetLockedRef
    static inline Ref<SceneObject> Target;       // the locked enemy; absent when none
    static inline bool MakeItChild = true;       // the marker still has to be attached to Target
    static inline RaycastHit hit;                // the last lock ray's result
    static inline std::string currentName;       // name of the enemy being locked; empty: none

    Ref<StateManager> states;
    Ref<HandleShooting> handleShooting;
    Ref<SceneObject> TargetCursor;  // the lock marker; may be absent
    bool TargetLocked = false;      // copied into TargetLockedRef at creation
    bool aiming = false;            // copied into aimingRef at creation
    LayerMask layermask = LayerMask::All();

    void OnCreate() override;
    void OnFrame() override;

    // The renderer whose visibility allows a lock: the second child of the enemy's first child
    // when there is one, else the first renderer of its "Model" (the soldier's body).
    static MeshRenderer* BodyRenderer(SceneObject* enemy);

    // ---- TargetLock, as the player's camera rig and IK read it.
    bool Locked() const override { return TargetLockedRef; }
    bool LockedWhileAiming() const override { return TargetLockedRef && aimingRef; }
    SceneObject* LockedTarget() const override { return Target.get(); }
    SceneObject* Marker() const override { return TargetCursor.get(); }
    bool MarkerPending() const override { return MakeItChild; }
    void MarkerAttached() override { MakeItChild = false; }
    bool TargetOnScreen() const override;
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
        hit = RaycastHit{};
        currentName.clear();
        TargetLock::ResetStatics();
    }
    static void Describe(TypeInfo<LookTarget>& t);

private:
    void WhileAiming();
    void NotAiming();
};

}  // namespace tf
