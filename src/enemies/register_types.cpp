#include "enemies/register_types.h"

#include "enemies/cursor_and_enemy_health_enable.h"
#include "enemies/look_target.h"

namespace tf {

void RegisterEnemyTypes() {
    RegisterType<LookTarget>("LookTarget");
    RegisterType<CursorAndEnemyHealthEnable>("CursorAndEnemyHealthEnable");
}

}  // namespace tf
