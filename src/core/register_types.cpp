/*
 * Makes the game manager available to content under its class name.
 */
#include "core/register_types.h"

#include "core/game_manager.h"

namespace tf {

void RegisterCoreGameTypes() { RegisterType<GameManager>("GameManager"); }

}  // namespace tf
