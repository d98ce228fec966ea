#pragma once
// The player's weapon inventory. For now only what the player's hub, input mapping and audio
// rely on exists: it is a sibling of StateManager on the player's root, offers Init() and
// Tick(), which the hub calls at start and every physics step, and answers the weapon in hand.
// Building the carried list, switching and the rest of its fields come with the combat work.
#include <string>

#include "combat/weapon_reference_base.h"
#include "platform/core/reflect.h"
#include "player/weapon_inventory.h"

namespace tf {

class WeaponManager : public WeaponInventory {
public:
    // The last one initialised; absent before any Init().
    static inline Ref<WeaponManager> Instance;

    // The record in hand; an empty weaponID means none. Until the inventory builds its carried
    // list, content may author it (the proving ground does, to try the scope).
    WeaponReferenceBase currentWeapon;

    // Virtual so that tests can observe the hub's call order. Init() only publishes Instance
    // until the inventory is built.
    void Init() override { Instance = this; }
    // Switching comes with the combat work; does nothing yet.
    void Tick() override {}

    // The record in hand, or null when none.
    const WeaponReferenceBase* ReturnCurrentWeapon() const {
        return currentWeapon.weaponID.empty() ? nullptr : &currentWeapon;
    }
    // The weaponID in hand, "" when none.
    std::string CurrentWeaponID() const { return currentWeapon.weaponID; }
    const std::string& HeldWeaponID() const override { return currentWeapon.weaponID; }

    static void ResetStatics() { Instance.reset(); }
    static void Describe(TypeInfo<WeaponManager>& t) {
        t.Field("currentWeapon", &WeaponManager::currentWeapon);
    }
};

}  // namespace tf
