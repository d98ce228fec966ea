/*
 * Registers, once per process however often it is called, a callback that resets Input and then
 * VirtualInput.
 */
#include "platform/input/register_types.h"

#include "platform/core/type_registry.h"
#include "platform/input/input.h"
#include "platform/input/virtual_input.h"

namespace tf {

void RegisterInputTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    AddStaticsReset([] {
        Input::ResetStatics();
        VirtualInput::ResetStatics();
    });
}

}  // namespace tf
