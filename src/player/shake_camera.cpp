#include "player/shake_camera.h"

namespace tf {

void ShakeCamera::OnStart() { position = transform().localPosition(); }

void ShakeCamera::OnPhysicsStep() { transform().SetLocalPosition(position); }

}  // namespace tf
