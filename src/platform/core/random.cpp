/*
 * Forwards the static Random calls to one stream shared by all callers, so the order of draws
 * decides which number each caller gets.
 */
#include "platform/core/random.h"

namespace tf {
namespace {
RandomStream g_stream{1};
// Starts equal to the stream's own seed, so seed() is right even before InitState.
std::uint64_t g_seed = 1;
}  // namespace

void Random::InitState(std::uint64_t seed) {
    g_seed = seed;
    g_stream.Seed(seed);
}
std::uint64_t Random::seed() { return g_seed; }
std::uint32_t Random::NextBits() { return g_stream.NextBits(); }
int Random::Range(int lo, int hi) { return g_stream.Range(lo, hi); }
float Random::value() { return g_stream.value(); }
float Random::Range(float lo, float hi) { return g_stream.Range(lo, hi); }
Vec3 Random::insideUnitSphere() { return g_stream.insideUnitSphere(); }
Vec2 Random::insideUnitCircle() { return g_stream.insideUnitCircle(); }
const RandomStream& Random::stream() { return g_stream; }

}  // namespace tf
