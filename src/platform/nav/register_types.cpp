/*
 * Registers the two navigation types under strings equal to their class names.
 */
#include "platform/nav/register_types.h"

#include "platform/core/reflect.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_crowd_controller.h"

namespace tf {

void RegisterNavTypes() {
    RegisterType<NavAgent>("NavAgent");
    RegisterType<NavCrowdController>("NavCrowdController");
}

}  // namespace tf
