#include "core/register_world_types.h"
#include "platform/core/reflect.h"

#include "core/terrain_collider.h"

namespace tf {

void RegisterWorldTypes() { RegisterType<TerrainCollider>("TerrainCollider"); }

}  // namespace tf
