/*
 * Puts every clock field back to its initial value, including a changed time scale.
 */
#include "platform/core/time.h"

namespace tf {

void Time::Reset() {
    timeScale_ = 1;
    deltaTime_ = unscaledDeltaTime_ = smoothDeltaTime_ = 0;
    fixedDeltaTime_ = 0.02f;
    time_ = unscaledTime_ = fixedTime_ = 0;
    frameCount_ = 0;
    inPhysicsStep_ = false;
}

}  // namespace tf
