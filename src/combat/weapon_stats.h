#pragma once
// A weapon's magazine record. curBullets lives here while the weapon is not in hand, so a
// weapon switched away from and back to keeps its count for the rest of the mission.
#include "combat/round_count.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/reflect.h"

namespace tf {

struct WeaponStats {
    RoundCount curBullets = 0;  // in the magazine now, 0..maxBullets
    RoundCount maxBullets = 0;  // magazine size
    float fireRate = 0.1f;      // seconds between two shots, >= 0
    AudioClipPtr shootSound;    // may be absent (silence)

    static void Describe(TypeInfo<WeaponStats>& t) {
        t.Field("curBullets", &WeaponStats::curBullets)
            .Field("maxBullets", &WeaponStats::maxBullets)
            .Field("fireRate", &WeaponStats::fireRate)
            .Field("shootSound", &WeaponStats::shootSound);
    }
};

}  // namespace tf
