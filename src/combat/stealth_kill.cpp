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

void StealthKill::ShowTakedownTool(bool wire) {
    if (wire) {
        for (const Ref<SceneObject>& o : EnableWireGrip)
            if (o) o->SetActive(true);
    } else if (EnableKnife) {
        EnableKnife->SetActive(true);
    }
}

}  // namespace tf
