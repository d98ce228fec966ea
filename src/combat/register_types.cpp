#include "combat/register_types.h"

#include "combat/handle_shooting.h"
#include "combat/stealth_kill.h"
#include "combat/weapon_manager.h"

namespace tf {

void RegisterCombatTypes() {
    RegisterType<WeaponManager>("WeaponManager");
    RegisterType<HandleShooting>("HandleShooting");
    RegisterType<StealthKill>("StealthKill");
}

}  // namespace tf
