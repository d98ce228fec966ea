#pragma once
// What the camera rig, the input mapping and the takedown button read of the stealth takedown,
// which lives in the combat library above the player. StealthKill implements it and publishes
// itself in Current when it starts (the last one started wins).
#include <vector>

#include "platform/core/component.h"

namespace tf {

class Takedown : public Behaviour {
public:
    // The takedown the player's controls talk to; absent in scenes without one.
    static inline Ref<Takedown> Current;

    // A takedown is in progress: look input is ignored and the movement axes are not read.
    virtual bool InProgress() const = 0;
    // While in progress, the movement axes are held at 0.
    virtual bool HoldsMovementInput() const = 0;
    // The takedown turns the camera rig itself (TurnCamera, every frame, instead of look input).
    virtual bool TurnsCamera() const = 0;
    virtual void TurnCamera(Transform& rig) = 0;
    // The takedown button: the confirming ray that may start a takedown. True when a takedown
    // runs after it (begun now, or already under way).
    virtual bool PlayerToEnemyRaycast() = 0;
    // The button's tap started nothing (something stands between the player and the soldier):
    // the controls it hid come back, the knife and wire go, and the button may show again.
    virtual void TapStartedNothing() = 0;
    // On-screen controls hidden while a takedown runs; entries may be absent.
    virtual const std::vector<Ref<SceneObject>>& ControlsHiddenDuringTakedown() const = 0;
    // Shows the strangling wire (`wire`) or the knife for the takedown just started.
    virtual void ShowTakedownTool(bool wire) = 0;

    static void ResetStatics() { Current.reset(); }
};

}  // namespace tf
