/*
 * Advances the angle by rate times unscaled frame time, so a time scale of 0 does not stop it.
 */
#include "frontend/turntable.h"

#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace tf {

void Turntable::OnFrame() {
    transform().Rotate(Vec3(0, 1, 0), degreesPerSecond * Time::unscaledDeltaTime(),
                       Transform::Space::World);
}

}  // namespace tf
