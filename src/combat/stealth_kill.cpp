#include "combat/stealth_kill.h"

namespace tf {

void StealthKill::CameraRotateFunc() {
    if (!EnemyPosition || !cameraRig) return;
    Transform* look = &EnemyPosition->transform();
    if (!BeforeStealth) {
        look = look->GetChild(0);
        if (!look) return;  // a marker without its child: nothing to look at
    }
    cameraRig->LookAt(*look);
}

}  // namespace tf
