/*
 * Registers the two component types by name on every call, while a function-local flag lets only
 * the first call add the reset that clears AnimLibrary.
 */
#include "platform/anim/register_types.h"

#include "platform/anim/anim_library.h"
#include "platform/anim/animation_controller.h"
#include "platform/anim/clip_player.h"
#include "platform/core/reflect.h"

namespace tf {

void RegisterAnimTypes() {
    RegisterType<AnimationController>("AnimationController");
    RegisterType<ClipPlayer>("ClipPlayer");
    static bool resetAdded = false;
    if (!resetAdded) {
        resetAdded = true;
        AddStaticsReset([] { AnimLibrary::Get().Clear(); });
    }
}

}  // namespace tf
