/*
 * Simulates particles on the CPU, one frame step at a time. OnFrame passes the frame time to
 * Simulate, which ages and moves the live particles, then walks the emission cycle and emits what
 * the elapsed time has earned. Bursts, steady emission and direct calls all go through Emit, which
 * holds the particle limit. Random choices draw from one generator per system, so the order of
 * draws in EmitOne is part of what a given seed produces.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/reflect.h"
#include "platform/core/time.h"
#include "platform/render/render_world.h"

namespace tf {

namespace {
constexpr float kGravity = 9.81f;
}

void ParticleSystem::OnCreate() {
    // A fixed randomSeed repeats the same sequence; 0 takes the next number from the counter
    // shared by all systems.
    std::uint64_t seed = randomSeed != 0 ? static_cast<std::uint64_t>(randomSeed) : ++seedCounter_;
    rng_ = seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
    // A xorshift state of zero would stay zero for good, so it is replaced by 1.
    if (rng_ == 0) rng_ = 1;
}

void ParticleSystem::OnEnable() {
    RenderWorld::Add(scene().Extension<RenderWorld>().particles, this);
    if (playOnAwake) Play();
}

// Particles and play state are kept, so a system switched on again carries on where it was.
void ParticleSystem::OnDisable() {
    if (auto* w = scene().FindExtension<RenderWorld>()) RenderWorld::Remove(w->particles, this);
}

void ParticleSystem::OnFrame() { Simulate(Time::deltaTime()); }

// Keeps the top 24 bits of the product, which a float holds exactly, so dividing by 2^24 can't
// round up to 1.
float ParticleSystem::Uniform() {
    // xorshift64*: small, fast and the same on every platform.
    if (rng_ == 0) OnCreate();
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    return static_cast<float>((rng_ * 2685821657736338717ull) >> 40) / static_cast<float>(1 << 24);
}

float ParticleSystem::Pick(const Vec2& r) { return r.x + (r.y - r.x) * Uniform(); }

void ParticleSystem::Play() {
    // Resuming keeps the cycle time and the emission debt and gives no new burst.
    if (paused_) {
        paused_ = false;
        return;
    }
    if (playing_ && isEmitting()) return;  // already going: a second Play does not re-burst
    playing_ = true;
    time_ = 0;
    emitDebt_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    paused_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    // Room is negative when maxParticles was lowered below the live count; the loop then runs zero
    // times. With 990 alive of 1000, Emit(50) adds 10.
    int room = std::clamp(maxParticles, 0, kParticleLimit) - particleCount();
    count = std::min(count, room);
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    const Transform& t = transform();
    // A direction inside the cone: uniform over the spherical cap of the cone's angle.
    float angle = std::clamp(coneAngle, 0.0f, 180.0f) * kDeg2Rad;
    // Equal steps in z cover equal areas of a sphere, so picking z evenly between cos(angle) and 1
    // avoids crowding at the axis. At 180 degrees z spans -1 to 1, the whole sphere.
    float cosMax = std::cos(angle);
    float z = 1 - Uniform() * (1 - cosMax);
    float phi = Uniform() * 6.2831853f;
    float s = std::sqrt(std::max(0.0f, 1 - z * z));
    Vec3 local{s * std::cos(phi), s * std::sin(phi), z};
    Vec3 dir = t.rotation() * local;
    Particle p;
    p.position = t.position();
    if (shapeRadius > 0) {
        // The square root spreads particles evenly over the disc's area: a draw of 0.25 lands at
        // half the radius. Scaling by r / s gives the sideways part of the direction length r, so
        // particles start on the side they fly toward; the test on s avoids dividing by almost
        // zero.
        float r = shapeRadius * std::sqrt(Uniform());
        p.position += t.rotation() * Vec3(local.x, local.y, 0) * (s > 1e-6f ? r / s : 0.0f);
    }
    p.velocity = dir * Pick(startSpeed);
    p.size = Pick(startSize);
    // The floor keeps the age / lifetime division in SizeOf and ColorOf valid.
    p.lifetime = std::max(Pick(startLifetime), 1e-3f);
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (paused_ || dt <= 0) return;
    // Age and move the live particles first, so newly emitted ones start at age 0.
    Vec3 g{0, -kGravity * gravityModifier, 0};
    // Exponential decay makes drag independent of how time is split into frames: a drag of 1
    // leaves about 37% of the speed after one second.
    float keep = drag > 0 ? std::exp(-drag * dt) : 1.0f;
    // Survivors are packed to the front in place and in order; out never passes i.
    std::size_t out = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity = (p.velocity + g * dt) * keep;
        p.position += p.velocity * dt;
        particles_[out++] = p;
    }
    particles_.resize(out);

    if (!playing_) return;
    // The floor guarantees that each cycle uses up some time, so the loop ends even with a
    // duration of 0.
    float cycle = std::max(duration, 0.01f);
    float remaining = dt;
    // A long frame is split at cycle ends: at 4.9 of 5 seconds, a step of 0.3 spends 0.1, restarts
    // with a burst, then spends 0.2.
    while (remaining > 0 && playing_) {
        float cycleLeft = cycle - time_;
        if (cycleLeft <= 0) {
            if (!looping) {
                playing_ = false;  // one cycle done; live particles finish their lives
                break;
            }
            time_ = 0;  // the next cycle starts with its burst
            Emit(burstCount);
            continue;
        }
        float step = std::min(remaining, cycleLeft);
        // Fractions carry over between frames. At 10 per second and 0.016 s frames the debt grows
        // by 0.16, so the seventh frame emits one particle and keeps 0.12.
        emitDebt_ += std::max(emissionRate, 0.0f) * step;
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= n;
        Emit(n);
        time_ += step;
        remaining -= step;
    }
    if (!looping && time_ >= cycle) playing_ = false;
}

// A size of 2 with endSize 0.5 is 1.5 at half its life.
float ParticleSystem::SizeOf(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.size * (1 + (endSize - 1) * t);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return {startColor.r + (endColor.r - startColor.r) * t,
            startColor.g + (endColor.g - startColor.g) * t,
            startColor.b + (endColor.b - startColor.b) * t,
            startColor.a + (endColor.a - startColor.a) * t};
}

void ParticleSystem::Describe(TypeInfo<ParticleSystem>& t) {
    t.Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("looping", &ParticleSystem::looping)
        .Field("duration", &ParticleSystem::duration)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("drag", &ParticleSystem::drag)
        .Field("coneAngle", &ParticleSystem::coneAngle)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("additive", &ParticleSystem::additive)
        .Field("randomSeed", &ParticleSystem::randomSeed)
        .Operation("Play", &ParticleSystem::Play)
        .Operation("Emit", &ParticleSystem::Emit)
        .Operation("Clear", &ParticleSystem::Clear);
}

}  // namespace tf
