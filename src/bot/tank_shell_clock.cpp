#include "bot/tank_shell_clock.h"

#include <algorithm>

namespace tf {

void TankShellClock::Update(float now, bool engaged, bool flash, bool exposed) {
    if (engaged && !engaged_) engagedAt_ = now;
    if (flash && !flash_) shotAt_ = now;
    engaged_ = engaged;
    flash_ = flash;
    if (exposed) {
        hidden_ = false;
        return;
    }
    if (!hidden_) hiddenSince_ = now;
    hidden_ = true;
    // Out of its reach since before any shell now pending was scheduled (a shot since then
    // would have shown a flash): the next one is a whole delay after the next sighting.
    if (now - std::max(hiddenSince_, shotAt_) > kShellDelay + kScanPeriod)
        quietUntil_ = now + kShellDelay;
}

float TankShellClock::SafeFor(float now) const {
    if (!engaged_) return kNothingComing;
    const float due = std::max({shotAt_ + kShellDelay, engagedAt_ + kShellDelay, quietUntil_});
    return due - now;
}

}  // namespace tf
