#pragma once
// The player's animation parameters. For now only the part the hub relies on exists: a sibling
// of StateManager on the player's root with Init() and Tick(), and the animation controller
// `anim` that the hub reads ("CurveSpeed" during a climb) and cross-fades ("Vault", "Climb").
#include "platform/anim/animation_controller.h"
#include "platform/core/reflect.h"
namespace tf {

class HandleAnimations : public Behaviour {
public:
    // The player's animation controller (on the character model); may be absent.
    Ref<AnimationController> anim;

    // Completed with the rest of the player work; does nothing yet. Virtual so that tests can
    // observe the hub's call order.
    virtual void Init() {}
    // Completed with the rest of the player work; does nothing yet.
    virtual void Tick() {}

    static void Describe(TypeInfo<HandleAnimations>& t) {
        t.Field("anim", &HandleAnimations::anim);
    }
};

}  // namespace tf
