/*
 * Makes the terrain collision component available to content by name.
 */
#include "core/register_world_types.h"

#include "core/terrain_collider.h"
#include "platform/core/reflect.h"

namespace tf {

void RegisterWorldTypes() { RegisterType<TerrainCollider>("TerrainCollider"); }

}  // namespace tf
