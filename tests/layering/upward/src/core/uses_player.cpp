// An upward include the order check must refuse: the core reaching the player.
#include "core/fine.h"
#include "player/state_manager.h"
