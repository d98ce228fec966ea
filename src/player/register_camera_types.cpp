#include "player/register_camera_types.h"

#include "player/crosshair.h"
#include "player/crosshair_manager.h"
#include "player/free_camera_look.h"
#include "player/pivot.h"
#include "player/shake_camera.h"

namespace tf {

void RegisterCameraTypes() {
    // FollowTarget is abstract: its fields come with Pivot and FreeCameraLook.
    RegisterType<Pivot>("Pivot");
    RegisterType<FreeCameraLook>("FreeCameraLook");
    RegisterType<ShakeCamera>("ShakeCamera");
    RegisterType<Crosshair>("Crosshair");
    RegisterType<CrosshairManager>("CrosshairManager");
}

}  // namespace tf
