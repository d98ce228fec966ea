#pragma once
// The player's animation parameters: a sibling of StateManager on the player's root, driven by
// the hub (Init() at start, Tick() every physics step). Every step it turns the hub's flags
// into the parameters of the player's animation controller, and copies the controller's
// "Reloading" back into the hub.
//
// Where the controller lives: an authored `anim` is kept; otherwise SetupAnimator() takes the
// controller of the player's first child (the character model), else the one on the root
// itself. No controller: Tick() only refreshes nothing and the game keeps running.
#include "platform/anim/animation_controller.h"
#include "platform/core/reflect_fwd.h"

namespace tf {

class StateManager;

class HandleAnimations : public Behaviour {
public:
    // Damping time of "Forward" and "Sideways", seconds.
    static constexpr float kLocomotionDamp = 0.1f;

    // The player's animation controller (on the character model); may be absent.
    Ref<AnimationController> anim;
    // The hub on the same object; found at Init.
    Ref<StateManager> states;
    Vec3 lookDirections{0};  // not used

    // Finds the hub and the controller (SetupAnimator). Virtual so that tests can observe
    // the hub's call order.
    virtual void Init();
    // One physics step of parameters, in a fixed order (see the source).
    virtual void Tick();
    // Sets the trigger "Reload" unless the hub is already reloading.
    void StartReload();
    void SetupAnimator();

    // The controller of the player whose root is `root`: its first child's, else its own.
    static AnimationController* FindPlayerController(SceneObject& root);

    static void Describe(TypeInfo<HandleAnimations>& t);
};

}  // namespace tf
