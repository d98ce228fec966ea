#pragma once
// A CPU particle system: particles are emitted from the object's position into a cone around
// its forward axis, move in world space under gravity and drag, and change size and colour
// over their life. The renderer draws them as camera-facing billboards. Muzzle flashes,
// blood, impacts and explosions are particle systems with different numbers.
//
// Ranges are (min, max) pairs picked uniformly per particle from the system's own generator
// (seeded per system, so effects never disturb the game's random sequence).
#include <cstdint>
#include <vector>

#include "platform/core/reflect_fwd.h"

namespace tf {

struct Particle {
    Vec3 position{0};  // world
    Vec3 velocity{0};  // world units per second
    float size = 1;    // start size, world units
    float age = 0;     // seconds
    float lifetime = 1;
};

class ParticleSystem final : public Behaviour {
public:
    bool playOnAwake = true;  // play when switched on
    bool looping = true;
    float duration = 5;        // seconds of one emission cycle
    float emissionRate = 10;   // particles per second while playing
    int burstCount = 0;        // particles at the start of every cycle
    int maxParticles = 1000;   // emission stops at this count (never above kParticleLimit)
    Vec2 startLifetime{1, 1};  // seconds
    Vec2 startSpeed{5, 5};     // world units per second
    Vec2 startSize{1, 1};      // world units
    float endSize = 1;         // size multiplier at the end of life (linear over life)
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};  // colour at the end of life (linear over life)
    float gravityModifier = 0;   // × 9.81 units/s² downwards
    float drag = 0;              // fraction of speed lost per second, 0..
    float coneAngle = 25;        // degrees from forward; 180 emits in every direction
    float shapeRadius = 0;       // emission from a disc/sphere of this radius
    bool additive = false;       // blend by adding light (flashes, sparks)
    int randomSeed = 0;          // 0: a seed from the creation order

    // ---- Control.
    void Play();                    // starts a cycle (with its burst); resumes if paused
    void Stop(bool clear = false);  // stops emitting; live particles finish unless cleared
    void Pause() { paused_ = true; }
    void Clear() { particles_.clear(); }
    // Emits `count` particles now, playing or not (up to maxParticles).
    void Emit(int count);
    // Advances the simulation by `dt` scaled seconds (OnFrame does this with the frame time).
    void Simulate(float dt);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const { return playing_ && !paused_ && (looping || time_ < duration); }
    bool isAlive() const { return isEmitting() || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Size and colour of a particle at its current age.
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;
    float time() const { return time_; }  // seconds into the current cycle

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    static void Describe(TypeInfo<ParticleSystem>& t);
    static void ResetStatics() { seedCounter_ = 0; }
    // Hard ceiling per system, whatever content asks for, so a typo cannot eat the memory.
    static constexpr int kParticleLimit = 100000;

private:
    float Pick(const Vec2& range);
    float Uniform();  // [0, 1)
    void EmitOne();

    std::vector<Particle> particles_;
    std::uint64_t rng_ = 0;
    float time_ = 0;
    float emitDebt_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    static inline std::uint32_t seedCounter_ = 0;
};

}  // namespace tf
