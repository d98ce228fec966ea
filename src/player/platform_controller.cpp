#include "player/platform_controller.h"

namespace tf {

void PlatformController::OnCreate() {
    MobileRef = Mobile;
    PcRef = Pc;
    for (const Ref<Transform>& control : MobileControles)
        if (control) control->object().SetActive(Mobile);
}

}  // namespace tf
