#include "core/register_world_types.h"

namespace tf {

void RegisterWorldTypes() {}

}  // namespace tf
