#include "player/platform_controller.h"

#include "platform/core/console_vars.h"
#include "platform/core/reflect.h"
#include "player/free_camera_look.h"
#include "player/input_handler.h"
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
    // A HUD hidden before it was ever shown (a mission's briefing hides it at the start) is
    // created only when it shows, after the input mapping and the camera rig copied the flag
    // at their own start: hand them the decision, or the touch controls would drive nothing.
    if (InputHandler* input = InputHandler::Instance.get()) input->Mobile = Mobile;
    if (FreeCameraLook* rig = FreeCameraLook::instance.get()) rig->Mobile = Mobile;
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
