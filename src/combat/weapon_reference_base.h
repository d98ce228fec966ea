#pragma once
// One weapon the player can hold: its identity and what switching to it rebinds. For now only
// the identity exists, because that is all the player's input mapping and audio read ("Sniper"
// switches the scope view, "RPG" plays no reload sound). The models, hand targets, magazine
// record and the rest come with the weapon inventory work.
#include <string>

#include "platform/core/reflect.h"

namespace tf {

struct WeaponReferenceBase {
    // Compared as an exact string; also the name of the weapon's HUD icon.
    std::string weaponID;

    static void Describe(TypeInfo<WeaponReferenceBase>& t) {
        t.Field("weaponID", &WeaponReferenceBase::weaponID);
    }
};

}  // namespace tf
