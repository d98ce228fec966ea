#pragma once
// The one random generator of the game. Seeded once (from --seed, 1 by default) so a headless
// run is the same every time and a replay draws the same numbers. Every random draw of the
// simulation comes from here; a driver outside the simulation (the autoplay bot) uses its own
// RandomStream seeded from seed() instead, so that a replay, which does not run it, keeps the
// game's draws in step.
#include <cstdint>

#include "platform/core/math.h"
#include "platform/core/random_stream.h"

namespace tf {

class Random {
public:
    static void InitState(std::uint64_t seed);
    // The seed InitState was last given (1 before any call).
    static std::uint64_t seed();
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1].
    static float value();
    static Vec3 insideUnitSphere();
    static Vec2 insideUnitCircle();
    static std::uint32_t NextBits();
    // The game's stream itself (its state goes into replay hashes).
    static const RandomStream& stream();
};

}  // namespace tf
