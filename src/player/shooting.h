#pragma once
// What the player's hub and input mapping need of the shooting, which lives in the combat
// library above the player: the hub calls Init() at start and Tick() every physics step; the
// camera kick needs rounds in the magazine and the on-screen fire button is ignored during a
// reload wait. HandleShooting implements it, as a sibling of StateManager on the player's root.
#include "platform/core/component.h"

namespace tf {

class Shooting : public Behaviour {
public:
    virtual void Init() = 0;
    virtual void Tick() = 0;
    // Rounds in the magazine.
    virtual int RoundsInMagazine() const = 0;
    // While true, the on-screen fire button does not fire.
    virtual bool ReloadWaiting() const = 0;
};

}  // namespace tf
