// The platform never includes the game.
#include "missions/game_manager.h"
