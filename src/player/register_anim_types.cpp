/*
 * Binds two player animation classes to their content names, one as a type, the other as a state
 * hook.
 */
#include "player/register_anim_types.h"

#include "platform/anim/state_hook.h"
#include "player/enable_bool_anim_behavior.h"
#include "player/weapon_selection_ik.h"

namespace tf {

void RegisterPlayerAnimTypes() {
    RegisterType<WeaponSelectionIK>("WeaponSelectionIK");
    RegisterStateHook<EnableBool_AnimBehavior>("EnableBool_AnimBehavior");
}

}  // namespace tf
