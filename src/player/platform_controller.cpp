#include "player/platform_controller.h"

#include "player/look_pad_game_rules.h"

namespace tf {

void PlatformController::OnCreate() {
    MobileRef = Mobile;
    PcRef = Pc;
    // The pad rules are process state that a statics reset drops; put them back here too, so
    // a gameplay scene without the buttons' controller still turns with the game's rules.
    LookPadGameRules::Install();
    for (const Ref<Transform>& control : MobileControles)
        if (control) control->object().SetActive(Mobile);
}

}  // namespace tf
