// The CPU particle system: emission counts, bursts, lifetimes, limits and motion.
#include <gtest/gtest.h>

#include "platform/render/particle_system.h"
#include "platform/render/register_types.h"
#include "testkit/test_world.h"

namespace tf {
namespace {

class Particles : public ::testing::Test {
protected:
    Particles() { RegisterRenderTypes(); }
    // A system that is built switched off, so the test sets fields before it plays.
    ParticleSystem& Make() {
        auto& o = world.Create("Effect");
        o.SetActive(false);
        auto& ps = o.AddComponent<ParticleSystem>();
        // Equal ends make every lifetime exactly 1 s, which lets the tests expect exact counts.
        ps.startLifetime = {1, 1};
        return ps;
    }
    test::TestWorld world;
};

TEST_F(Particles, RateAndBurstEmitExpectedCounts) {
    // Expected counts are burst plus rate times seconds: 5 + 10 * 0.5 = 10 for the third case. In
    // the last, 30 particles are emitted over 3 s, but each lives 1 s, so about the last second's
    // 10 remain.
    struct Case {
        const char* what;
        float rate;
        int burst;
        float seconds;
        int expected;
    } cases[] = {
        {"rate only, half a second", 20, 0, 0.5f, 10},
        {"burst only", 0, 7, 0.5f, 7},
        {"burst then rate", 10, 5, 0.5f, 10},
        {"lifetime caps the live count", 10, 0, 3.0f, 10},
    };
    for (const Case& c : cases) {
        ParticleSystem& ps = Make();
        ps.emissionRate = c.rate;
        ps.burstCount = c.burst;
        ps.object().SetActive(true);  // plays on awake
        // 0.05 s frames: exact in binary-friendly steps of the accumulator.
        world.Seconds(c.seconds, 0.05f);
        EXPECT_EQ(ps.particleCount(), c.expected) << c.what;
        world.scene().Destroy(ps.object());
        // A frame of zero length follows the destroy, so the world gets a turn before the next
        // case without any time passing.
        world.Frames(1, 0.0f);
    }
}

TEST_F(Particles, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem& ps = Make();
    // With playing on awake off, the particles from Emit are the only ones to count.
    ps.playOnAwake = false;
    ps.startLifetime = {0.5f, 0.5f};
    ps.object().SetActive(true);
    ps.Emit(4);
    EXPECT_EQ(ps.particleCount(), 4);
    // The two checks fall at 0.45 s and 0.55 s, one step either side of the 0.5 s lifetime, so
    // rounding in the summed steps cannot decide the result.
    world.Seconds(0.45f, 0.05f);
    EXPECT_EQ(ps.particleCount(), 4);
    world.Seconds(0.1f, 0.05f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying()) << "Emit does not start playing";
}

TEST_F(Particles, OneShotStopsEmittingAfterItsDurationAndReBurstsOnlyWhenReplayed) {
    ParticleSystem& ps = Make();
    ps.looping = false;
    ps.duration = 0.2f;
    ps.emissionRate = 0;
    ps.burstCount = 3;
    ps.startLifetime = {5, 5};
    ps.object().SetActive(true);
    // The burst comes with activation itself, before any frame has run.
    EXPECT_EQ(ps.particleCount(), 3);
    ps.Play();  // still in its cycle: no second burst
    EXPECT_EQ(ps.particleCount(), 3);
    world.Seconds(0.3f, 0.05f);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isAlive()) << "particles outlive the emission";
    // The 0.2 s cycle is over by now, so this replay bursts again. The first 3 particles live 5 s
    // and are still there, which makes 6.
    ps.Play();
    EXPECT_EQ(ps.particleCount(), 6);
}

TEST_F(Particles, LoopingRepeatsTheBurstEveryCycle) {
    ParticleSystem& ps = Make();
    ps.duration = 0.5f;
    ps.emissionRate = 0;
    ps.burstCount = 2;
    // Lifetimes outlast the run, so the live count equals everything emitted: 3 cycles of 2.
    // Stopping at 1.2 s keeps clear of the cycle starts at 1.0 and 1.5.
    ps.startLifetime = {10, 10};
    ps.object().SetActive(true);
    world.Seconds(1.2f, 0.05f);  // cycles start at 0, 0.5 and 1.0
    EXPECT_EQ(ps.particleCount(), 6);
}

TEST_F(Particles, MaxParticlesCapsEveryWayOfEmitting) {
    ParticleSystem& ps = Make();
    ps.maxParticles = 5;
    ps.burstCount = 4;
    ps.emissionRate = 100;
    ps.object().SetActive(true);
    // The burst has taken 4 of the 5 places, so only one of these 10 fits. The frames after it
    // would add 100 * 0.05 = 5 each and must add none.
    ps.Emit(10);
    EXPECT_EQ(ps.particleCount(), 5);
    world.Frames(3, 0.05f);
    EXPECT_EQ(ps.particleCount(), 5);
}

TEST_F(Particles, MotionSizeAndColourOverLife) {
    ParticleSystem& ps = Make();
    ps.playOnAwake = false;
    ps.coneAngle = 0;  // straight along forward
    ps.startSpeed = {2, 2};
    ps.startSize = {1, 1};
    ps.endSize = 3;
    ps.startColor = {1, 0, 0, 1};
    ps.endColor = {0, 0, 1, 0};
    ps.gravityModifier = 1;
    ps.startLifetime = {2, 2};
    ps.transform().SetEulerAngles({0, 90, 0});  // forward = +X
    ps.object().SetActive(true);
    ps.Emit(1);
    // One second is half of the 2 s life, so values sit midway: size between 1 and 3 is 2, red and
    // alpha between 1 and 0 are 0.5. Speed 2 along +X gives x = 2.
    ps.Simulate(1.0f);
    const Particle& p = ps.particles().at(0);
    EXPECT_NEAR(p.position.x, 2, 1e-3f);
    EXPECT_LT(p.position.y, -5) << "gravity pulls down";
    EXPECT_NEAR(ps.SizeOf(p), 2, 1e-4f);
    Color c = ps.ColorOf(p);
    EXPECT_NEAR(c.r, 0.5f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
}

TEST_F(Particles, ConeAndSeedAreHonoured) {
    // Each call builds a new system, so equal results for equal seeds show that the sequence
    // depends on the seed and not on what ran earlier.
    auto spread = [&](int seed) {
        ParticleSystem& ps = Make();
        ps.playOnAwake = false;
        ps.coneAngle = 30;
        ps.randomSeed = seed;
        ps.object().SetActive(true);
        ps.Emit(200);
        std::vector<Vec3> v;
        for (const Particle& p : ps.particles()) v.push_back(p.velocity);
        return v;
    };
    std::vector<Vec3> a = spread(7), b = spread(7), c = spread(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // The object is not turned, so forward is +Z and the z of a unit velocity is the cosine of its
    // angle to the axis. At most 30 degrees means at least about 0.866.
    for (const Vec3& v : a) EXPECT_GE(glm::normalize(v).z, std::cos(30 * kDeg2Rad) - 1e-4f);
}

TEST_F(Particles, PausedTimeScaleFreezesTheEffect) {
    ParticleSystem& ps = Make();
    ps.emissionRate = 20;
    ps.object().SetActive(true);
    world.Seconds(0.5f, 0.05f);
    int before = ps.particleCount();
    // Only 0.5 s has been played, giving about 10 particles. If the next 2 s counted, the number
    // would climb towards 20, the most a rate of 20 keeps alive with 1 s lifetimes.
    Time::SetTimeScale(0);
    world.Seconds(2.0f, 0.05f);
    // The scale is set through a static call and not on this test's world, so it is put back for
    // the tests that follow.
    Time::SetTimeScale(1);
    EXPECT_EQ(ps.particleCount(), before);
}

}  // namespace
}  // namespace tf
