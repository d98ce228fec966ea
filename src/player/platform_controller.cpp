#include "player/platform_controller.h"

#include "platform/core/console_vars.h"
#include "platform/core/reflect.h"
#include "player/look_pad_game_rules.h"

namespace tf {

void PlatformController::OnCreate() {
    // A developer on a desktop can try the touch controls with the mouse, or a touch scene
    // with keyboard and mouse, without editing content.
    const float forced = ConsoleVars::Get(kTouchVar, -1);
    if (forced >= 0) {
        Mobile = forced != 0;
        Pc = !Mobile;
    }
    MobileRef = Mobile;
    PcRef = Pc;
    // The pad rules are process state that a statics reset drops; put them back here too, so
    // a gameplay scene without the buttons' controller still turns with the game's rules.
    LookPadGameRules::Install();
    for (const Ref<Transform>& control : MobileControles)
        if (control) control->object().SetActive(Mobile);
}

void PlatformController::Describe(TypeInfo<PlatformController>& t) {
    t.Static("MobileRef", &PlatformController::MobileRef)
        .Static("PcRef", &PlatformController::PcRef);
    t.Field("Mobile", &PlatformController::Mobile)
        .Field("Pc", &PlatformController::Pc)
        .Field("MobileControles", &PlatformController::MobileControles);
}

}  // namespace tf
