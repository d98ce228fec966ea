#pragma once
// One seeded stream of random numbers (xoshiro128**, seeded through splitmix64). The game's own
// draws all come from the one stream behind Random; anything that must not disturb them (the
// autoplay bot's choices, a tool) keeps its own stream, seeded from Random::seed(), so a replay
// without that driver still draws the game's numbers in the same order. Mapping from raw bits to
// ranges is our own, not the standard library's distributions, so results do not depend on the
// library version.
#include <cstdint>

#include "platform/core/math.h"

namespace tf {

class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);

    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Uniform in [0, 1].
    float value();
    Vec3 insideUnitSphere();
    Vec2 insideUnitCircle();
    std::uint32_t NextBits();

    // The generator's whole state, for replay hashes.
    const std::uint32_t (&state() const)[4] { return s_; }

private:
    std::uint32_t s_[4] = {};
};

}  // namespace tf
