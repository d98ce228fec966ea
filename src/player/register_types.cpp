/*
 * Hands eleven player component classes to the type registry, each under a string equal to its
 * class name. The two interfaces the hub drives, Shooting and WeaponInventory, have pure virtual
 * methods and are absent here; ShakeCamera and WeaponSelectionIK are not registered by this
 * function either.
 */
#include "player/register_types.h"

#include "player/button_controller.h"
#include "player/character_audio_manager.h"
#include "player/cover_position.h"
#include "player/fire_button.h"
#include "player/handle_animations.h"
#include "player/ik_handler.h"
#include "player/input_handler.h"
#include "player/platform_controller.h"
#include "player/player_movement.h"
#include "player/state_manager.h"
#include "player/time_manager.h"

namespace tf {

void RegisterPlayerTypes() {
    RegisterType<StateManager>("StateManager");
    RegisterType<TimeManager>("TimeManager");
    RegisterType<CoverPosition>("CoverPosition");
    RegisterType<CharacterAudioManager>("CharacterAudioManager");
    RegisterType<HandleAnimations>("HandleAnimations");
    RegisterType<IKHandler>("IKHandler");
    RegisterType<PlayerMovement>("PlayerMovement");
    RegisterType<InputHandler>("InputHandler");
    RegisterType<ButtonController>("ButtonController");
    RegisterType<PlatformController>("PlatformController");
    RegisterType<FireButton>("FireButton");
}

}  // namespace tf
