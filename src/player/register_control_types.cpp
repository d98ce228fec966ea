#include "player/register_control_types.h"

namespace tf {

void RegisterControlTypes() {}

}  // namespace tf
