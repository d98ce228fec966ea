#pragma once
// What the player's hub, input mapping and audio need of the weapon inventory, which lives in
// the combat library above the player: the hub calls Init() at start and Tick() every physics
// step, the others ask for the weapon in hand. WeaponManager implements it, as a sibling of
// StateManager on the player's root.
#include <string>

#include "platform/core/component.h"

namespace tf {

class WeaponInventory : public Behaviour {
public:
    virtual void Init() = 0;
    virtual void Tick() = 0;
    // The weaponID of the weapon in hand, compared as an exact string ("Sniper", "RPG", ...);
    // empty when none.
    virtual const std::string& HeldWeaponID() const = 0;
};

}  // namespace tf
