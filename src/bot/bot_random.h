#pragma once
// The bot's own random numbers (xorshift), seeded from the run's seed. The game's generator is
// never drawn from: a recorded bot game replayed without the bot must see the same sequence.
#include <cstdint>

namespace tf {

class BotRandom {
public:
    explicit BotRandom(std::uint64_t seed = 1) : state_(seed * 0x9E3779B97F4A7C15ull | 1) {}
    std::uint64_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }
    // Uniform in [lo, hi).
    float Range(float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(Next() >> 40) / static_cast<float>(1 << 24);
    }

private:
    std::uint64_t state_;
};

}  // namespace tf
