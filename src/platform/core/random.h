#pragma once
// The one random generator of the game. Seeded once (from --seed, or a fixed seed headless) so
// a headless run is the same every time. Mapping from raw bits to ranges is our own, not the
// standard library's distributions, so results do not depend on the library version.
#include <cstdint>

#include "platform/core/math.h"

namespace tf {

class Random {
public:
    static void InitState(std::uint64_t seed);
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1].
    static float value();
    static Vec3 insideUnitSphere();
    static Vec2 insideUnitCircle();
    static std::uint32_t NextBits();
};

}  // namespace tf
