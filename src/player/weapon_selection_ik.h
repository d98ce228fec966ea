#pragma once
// Holds the left hand of the weapon-selection screen's character model on the weapon it
// shows. Sits on the model's object next to its animation controller (the controller only
// asks behaviours of its own object for the IK pass).
#include "platform/anim/animation_controller.h"
#include "platform/core/reflect.h"

namespace tf {

class WeaponSelectionIK : public Behaviour {
public:
    // The last one created; absent when none exists.
    static inline Ref<WeaponSelectionIK> Instance;

    Ref<AnimationController> anim;    // the controller on this object, found at creation
    Ref<Transform> leftHandIkTarget;  // the weapon's left-hand grip; may be absent

    void OnCreate() override;
    void OnIKPass(int layer) override;

    static void ResetStatics() { Instance.reset(); }
    static void Describe(TypeInfo<WeaponSelectionIK>& t) {
        t.Static("Instance", &WeaponSelectionIK::Instance);
        t.Field("anim", &WeaponSelectionIK::anim)
            .Field("leftHandIkTarget", &WeaponSelectionIK::leftHandIkTarget);
    }
};

}  // namespace tf
