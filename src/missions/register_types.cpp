#include "missions/register_types.h"

#include "missions/game_manager.h"

namespace tf {

void RegisterMissionTypes() { RegisterType<GameManager>("GameManager"); }

}  // namespace tf
