/*
 * Gathers content mistakes in weapon lists and pickups as lines appended to problems, leaving the
 * scene unchanged. A first pass checks each WeaponManager on its own; a second matches each
 * WeaponItem against the records of all managers found.
 */
#include "combat/combat_content_check.h"

#include "combat/items_base.h"
#include "combat/weapon_manager.h"
#include "platform/core/scene.h"

namespace tf {

void CheckCombatContent(const Scene& scene, const std::string& file,
                        std::vector<std::string>& problems) {
    const std::vector<WeaponManager*> inventories = scene.FindComponents<WeaponManager>(true);
    for (const WeaponManager* wm : inventories) {
        const std::string where = file + ":0: " + wm->object().Path() + ": WeaponManager: ";
        // A short list is reported, and the records it does have are still checked below.
        if (wm->Weapons.size() < 8)
            problems.push_back(where + "the weapon list has " + std::to_string(wm->Weapons.size()) +
                               " records; positions 0 to 7 are used");
        for (std::size_t i = 0; i < wm->Weapons.size(); ++i) {
            // A weapon swapped away drops its pickup: that pickup must give this weapon back.
            const WeaponReferenceBase& w = wm->Weapons[i];
            const WeaponItem* drop =
                w.pickablePrefab ? w.pickablePrefab->GetComponent<WeaponItem>() : nullptr;
            // A record without a pickup prefab is accepted. A prefab that has no WeaponItem, or
            // whose item carries another ID, is reported.
            if (w.pickablePrefab && (!drop || drop->weaponId != w.weaponID))
                problems.push_back(where + "the pickup dropped for '" + w.weaponID +
                                   "' does not give that weapon");
            // Looking only at earlier positions reports each clashing pair once: the IDs A, B, A
            // give one line, for positions 0 and 2.
            for (std::size_t j = 0; j < i; ++j)
                if (wm->Weapons[i].weaponID == wm->Weapons[j].weaponID)
                    problems.push_back(where + "weaponID '" + wm->Weapons[i].weaponID +
                                       "' is used by positions " + std::to_string(j) + " and " +
                                       std::to_string(i));
        }
    }
    if (inventories.empty()) return;  // a scene without a player: pickups cannot be checked
    for (const WeaponItem* item : scene.FindComponents<WeaponItem>(true)) {
        // One matching record in any manager is enough for the pickup to pass.
        bool known = false;
        for (const WeaponManager* wm : inventories)
            for (const WeaponReferenceBase& w : wm->Weapons) known |= w.weaponID == item->weaponId;
        if (!known)
            problems.push_back(file + ":0: " + item->object().Path() + ": WeaponItem: weaponId '" +
                               item->weaponId + "' names no weapon record of the player");
    }
}

}  // namespace tf
