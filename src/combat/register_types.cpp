/*
 * Ties the combat classes to the names by which content and name lookups find them. Components and
 * animation state hooks go through separate registration calls, and the shared target list gets
 * its reset at the end. The strings are a contract with their users, so a class can be renamed in
 * code while its string stays.
 */
#include "combat/register_types.h"

#include "combat/blast_flash.h"
#include "combat/bullet_casing_destroyer.h"
#include "combat/change_weapon.h"
#include "combat/closed_reload_anim_behaviour.h"
#include "combat/combat_target.h"
#include "combat/die_behaviour.h"
#include "combat/gernade_blast.h"
#include "combat/gernade_input_handler.h"
#include "combat/gernade_throw_anim_behavior.h"
#include "combat/handle_shooting.h"
#include "combat/item_pickup_behaviour.h"
#include "combat/items_base.h"
#include "combat/pain_hud.h"
#include "combat/player_health.h"
#include "combat/range_target.h"
#include "combat/rocket_launcher.h"
#include "combat/stealth_kill.h"
#include "combat/weapon_manager.h"
#include "platform/anim/state_hook.h"
#include "platform/core/type_registry.h"

namespace tf {

void RegisterCombatTypes() {
    RegisterType<WeaponManager>("WeaponManager");
    // PlayerHealth looks up this name, WeaponManager and ItemPickupBehaviour when it gathers the
    // controls to stop at death. A changed string would drop that component from its list without
    // an error.
    RegisterType<HandleShooting>("HandleShooting");
    RegisterType<StealthKill>("StealthKill");
    RegisterType<BulletCasing_Destroyer>("BulletCasing_Destroyer");
    RegisterType<RocketLauncher>("RocketLauncher");
    RegisterType<GernadeInputHandler>("GernadeInputHandler");
    RegisterType<GernadeBlast>("GernadeBlast");
    RegisterType<ItemsBase>("ItemsBase");
    RegisterType<WeaponItem>("WeaponItem");
    RegisterType<AmmoItem>("AmmoItem");
    RegisterType<HealthItem>("HealthItem");
    RegisterType<ItemPickupBehaviour>("ItemPickupBehaviour");
    RegisterType<PlayerHealth>("PlayerHealth");
    RegisterType<PainHud>("PainHud");
    RegisterType<BlastFlash>("BlastFlash");
    RegisterType<RangeTarget>("RangeTarget");
    RegisterStateHook<ChangeWeapon>("ChangeWeapon");
    RegisterStateHook<ClosedReload_AnimBehaviour>("ClosedReload_AnimBehaviour");
    RegisterStateHook<GernadeThrow_AnimBehavior>("GernadeThrow_AnimBehavior");
    RegisterStateHook<DieBehaviour>("DieBehaviour");
    // A function-local static is initialised once, so calling this function again does not add a
    // second reset. The cast to void below only quiets the unused-variable warning.
    static const bool resets = [] {
        AddStaticsReset([] { CombatTargets::ResetStatics(); });
        return true;
    }();
    (void)resets;
}

}  // namespace tf
