#include "combat/register_types.h"

#include "combat/combat_target.h"
#include "combat/handle_shooting.h"
#include "combat/stealth_kill.h"
#include "combat/weapon_manager.h"
#include "core/mission_outcome.h"
#include "platform/core/type_registry.h"

namespace tf {

void RegisterCombatTypes() {
    RegisterType<WeaponManager>("WeaponManager");
    RegisterType<HandleShooting>("HandleShooting");
    RegisterType<StealthKill>("StealthKill");
    static const bool resets = [] {
        AddStaticsReset([] { CombatTargets::ResetStatics(); });
        return true;
    }();
    (void)resets;
}

}  // namespace tf
