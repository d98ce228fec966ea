/*
 * Reads the local position once in OnStart and writes it back in OnPhysicsStep, so another
 * writer's change lasts only until the next step.
 */
#include "player/shake_camera.h"

#include "platform/core/reflect.h"

namespace tf {

void ShakeCamera::OnStart() { position = transform().localPosition(); }

void ShakeCamera::OnPhysicsStep() { transform().SetLocalPosition(position); }

void ShakeCamera::Describe(TypeInfo<ShakeCamera>& t) {
    t.Field("positionShakeSpeed", &ShakeCamera::positionShakeSpeed)
        .Field("positionShakeRange", &ShakeCamera::positionShakeRange)
        .Field("position", &ShakeCamera::position);
}

}  // namespace tf
