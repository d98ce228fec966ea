#include "player/register_anim_types.h"

namespace tf {

void RegisterPlayerAnimTypes() {}

}  // namespace tf
