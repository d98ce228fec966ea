/*
 * Computes sound effects from formulas instead of recordings. Small builders make float buffers of
 * noise bursts, gliding sines and rings, and the effect functions layer these with MixAt at chosen
 * times and gains. Table pairs each effect name with a maker; Generate runs the maker, and ToPcm
 * levels the result and turns it into 16-bit samples. Buffers may exceed 1 on the way, since ToPcm
 * scales by the peak.
 */
#include "platform/audio/sound_effect_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

namespace tf {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRate = static_cast<float>(SoundEffectSynth::kSampleRate);

// A small generator of our own so effects never disturb the game's seeded Random.
class Noise {
public:
    // Seed 0 becomes 1, because shifts and xors of a zero state give zero for ever.
    explicit Noise(std::uint32_t seed) : s_(seed ? seed : 1) {}
    float Next() {  // -1..1
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return static_cast<float>(s_) / 2147483648.0f - 1.0f;
    }
    float Uniform(float a, float b) { return a + (b - a) * (Next() * 0.5f + 0.5f); }

private:
    std::uint32_t s_;
};

// One-pole low-pass, cut-off in Hz.
class LowPass {
public:
    explicit LowPass(float hz) { Set(hz); }
    // At 400 Hz a_ is about 0.108, so each sample moves the output about 11 % of the way to the
    // input; a higher cut-off brings a_ nearer to 1.
    void Set(float hz) { a_ = 1.0f - std::exp(-2.0f * kPi * hz / kRate); }
    float operator()(float x) { return y_ += a_ * (x - y_); }

private:
    float a_ = 1, y_ = 0;
};

using Buffer = std::vector<float>;

Buffer Silence(float seconds) { return Buffer(static_cast<std::size_t>(seconds * kRate), 0.0f); }

// Mixes `src` into `dst` starting at `at` seconds.
void MixAt(Buffer& dst, const Buffer& src, float at, float gain = 1) {
    auto start = static_cast<std::size_t>(at * kRate);
    // What would run past the end of dst is dropped and dst never grows, so the caller sizes it
    // first. RadioChirp relies on this: its second melody is 0.4 s long, starts at 0.38 s and is
    // cut at 0.5 s.
    for (std::size_t i = 0; i < src.size() && start + i < dst.size(); ++i)
        dst[start + i] += src[i] * gain;
}

// A noise burst through a low-pass with an exponential decay (time constant `tau` s).
Buffer Burst(float seconds, float cutoff, float tau, std::uint32_t seed, float attack = 0.002f) {
    Buffer b = Silence(seconds);
    Noise n(seed);
    LowPass lp(cutoff);
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i / kRate;
        // The level climbs linearly from 0 during the attack while the decay already runs. A
        // 0.0005 s attack takes about 11 samples, a sharp crack; 0.08 s swells in.
        float env = std::min(1.0f, t / attack) * std::exp(-t / tau);
        b[i] = lp(n.Next()) * env;
    }
    return b;
}

// A decaying sine whose frequency glides from f0 to f1.
Buffer Thump(float seconds, float f0, float f1, float tau) {
    Buffer b = Silence(seconds);
    float phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i / kRate;
        float f = f0 + (f1 - f0) * (t / seconds);
        // The phase is summed step by step because f changes; multiplying the gliding f by t
        // instead would make the glide go twice as far.
        phase += 2 * kPi * f / kRate;
        b[i] = std::sin(phase) * std::exp(-t / tau);
    }
    return b;
}

// A short metallic ring: a few inharmonic partials.
Buffer Ring(float seconds, float base, float tau, std::uint32_t seed) {
    Buffer b = Silence(seconds);
    Noise n(seed);
    float ratios[] = {1.0f, 2.76f, 5.4f};
    for (float r : ratios) {
        float f = base * r * n.Uniform(0.97f, 1.03f);
        for (std::size_t i = 0; i < b.size(); ++i) {
            float t = i / kRate;
            // Higher partials die sooner: with tau 0.06 the 5.4 ratio has a time constant of about
            // 0.011 s. Dividing by 3 keeps the sum of the three within -1..1.
            b[i] += std::sin(2 * kPi * f * t) * std::exp(-t * r / tau) / 3.0f;
        }
    }
    return b;
}

// The noise burst gives the crack, and a thump gliding from 1.6 to 0.6 times body gives the
// weight: 192 to 72 Hz for a body of 120. The tail uses seed + 7 so that its noise differs from
// the main burst's.
Buffer Gunshot(float cutoff, float tau, float body, float seconds, std::uint32_t seed) {
    Buffer b = Burst(seconds, cutoff, tau, seed, 0.0005f);
    MixAt(b, Thump(seconds, body * 1.6f, body * 0.6f, tau * 1.5f), 0, 0.8f);
    // A faint tail, as if the shot echoed off nearby walls.
    MixAt(b, Burst(seconds * 0.6f, cutoff * 0.3f, tau * 2.0f, seed + 7), 0.06f, 0.25f);
    return b;
}

Buffer Click(float hz, float seconds, std::uint32_t seed) {
    Buffer b = Burst(seconds, hz, seconds / 5, seed, 0.0003f);
    MixAt(b, Ring(seconds, hz * 0.5f, seconds / 4, seed), 0, 0.5f);
    return b;
}

// The seed picks the cut-off and the starting pitch as well as the noise, so the four seeds in
// Table give four different steps.
Buffer Footstep(std::uint32_t seed) {
    Noise n(seed);
    Buffer b = Burst(0.16f, n.Uniform(500, 900), 0.03f, seed, 0.004f);
    MixAt(b, Thump(0.16f, n.Uniform(90, 120), 60, 0.03f), 0, 0.6f);
    // Grit under the sole.
    MixAt(b, Burst(0.08f, 3000, 0.015f, seed + 3), 0.02f, 0.15f);
    return b;
}

Buffer Shell(std::uint32_t seed) {
    Buffer b = Silence(0.45f);
    Noise n(seed);
    float at = 0, gain = 1;
    for (int bounce = 0; bounce < 3; ++bounce) {
        MixAt(b, Ring(0.15f, n.Uniform(3000, 3600), 0.06f, seed + bounce), at, gain);
        // Each bounce is half as loud and follows sooner: the rings start at 0, 0.12 and 0.195 s
        // with gains 1, 0.5 and 0.25.
        at += 0.09f * gain + 0.03f;
        gain *= 0.5f;
    }
    return b;
}

Buffer Reload() {
    Buffer b = Silence(0.9f);
    MixAt(b, Click(2500, 0.06f, 11), 0.0f, 0.8f);          // magazine out
    MixAt(b, Burst(0.2f, 1500, 0.06f, 12), 0.15f, 0.25f);  // slide of the new magazine
    MixAt(b, Click(1800, 0.08f, 13), 0.38f, 1.0f);         // magazine seated
    MixAt(b, Burst(0.12f, 2500, 0.04f, 14), 0.62f, 0.4f);  // bolt back
    MixAt(b, Click(2200, 0.07f, 15), 0.72f, 1.0f);         // bolt home
    return b;
}

Buffer Explosion(float seconds, std::uint32_t seed) {
    Buffer b = Burst(seconds, 700, seconds / 4, seed, 0.004f);
    MixAt(b, Thump(seconds, 70, 30, seconds / 3), 0, 1.0f);
    MixAt(b, Burst(seconds * 0.8f, 180, seconds / 3, seed + 1), 0.05f, 1.2f);  // rumble
    // Debris raining down.
    Noise n(seed + 2);
    // Twelve short bursts, each with its own seed, start between 0.2 s and 80 % of the length; for
    // 1.8 s that is 0.2 to 1.44 s.
    for (int i = 0; i < 12; ++i)
        MixAt(b, Burst(0.05f, 2500, 0.01f, seed + 10 + i), n.Uniform(0.2f, seconds * 0.8f), 0.1f);
    return b;
}

// Two tones swept up and down, a loop that joins without a click.
Buffer Siren(float seconds, float low, float high, float sweep) {
    Buffer b = Silence(seconds);
    float phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i / kRate;
        // The cosine starts f at low, reaches high after half a sweep and returns: with 600, 1200
        // and a 2 s sweep, f is 600 Hz at 0 s, 1200 at 1 s and 600 at 2 s.
        float f = low + (high - low) * (0.5f - 0.5f * std::cos(2 * kPi * t / sweep));
        phase += 2 * kPi * f / kRate;
        b[i] = 0.6f * std::sin(phase) + 0.2f * std::sin(3 * phase);
    }
    return b;
}

Buffer Typing(float seconds) {
    Buffer b = Silence(seconds);
    Noise n(41);
    float at = 0.02f;
    int k = 0;
    // Stopping 0.05 s before the end leaves room for the last 0.03 s click.
    while (at < seconds - 0.05f) {
        MixAt(b, Click(n.Uniform(3000, 4500), 0.03f, 50 + k++), at, n.Uniform(0.5f, 0.9f));
        at += n.Uniform(0.06f, 0.16f);
    }
    return b;
}

// Notes given in Hz, each with a soft square-ish timbre.
Buffer Melody(const std::vector<std::pair<float, float>>& notes) {
    float total = 0;
    for (auto& [f, d] : notes) total += d;
    // Each note rings 0.3 s past its length d, under the start of the next one, so the last needs
    // 0.3 s beyond the sum.
    Buffer b = Silence(total + 0.3f);
    float at = 0;
    for (auto& [f, d] : notes) {
        Buffer note = Silence(d + 0.3f);
        for (std::size_t i = 0; i < note.size(); ++i) {
            float t = i / kRate;
            float env = std::min(1.0f, t / 0.01f) * std::exp(-t / (d * 0.8f));
            float s = std::sin(2 * kPi * f * t);
            note[i] = env * (0.7f * s + 0.2f * std::sin(6 * kPi * f * t));
        }
        MixAt(b, note, at, 0.5f);
        at += d;
    }
    return b;
}

Buffer Hum(float seconds, float hz) {
    Buffer b = Silence(seconds);
    Noise n(77);
    LowPass lp(400);
    // Whole cycles only, so the loop joins cleanly.
    float f = std::round(hz * seconds) / seconds;
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i / kRate;
        b[i] = 0.4f * std::sin(2 * kPi * f * t) + 0.2f * std::sin(4 * kPi * f * t) +
               0.2f * lp(n.Next());
    }
    return b;
}

Buffer Rustle(float seconds) {
    Buffer b = Silence(seconds);
    Noise n(91);
    LowPass lp(1800);
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = i / kRate;
        // Two steps per second of cloth movement.
        float env = 0.3f + 0.7f * std::pow(std::sin(2 * kPi * t * 2.0f / 2.0f), 2.0f);
        // Squaring the sine turns its one cycle per second into two swells, and env stays within
        // 0.3..1.
        b[i] = lp(n.Next()) * env;
    }
    return b;
}

// A tank on the move: the engine's low drone with the track links clattering eight times a
// second (whole cycles, so it loops cleanly).
Buffer Treads(float seconds) {
    Buffer b = Hum(seconds, 32);
    Noise n(93);
    LowPass lp(900);
    for (std::size_t i = 0; i < b.size(); ++i) {
        // The phase runs from 0 to 1 eight times a second and restarts the decay each time;
        // halfway through a 125 ms clatter the level is exp(-6), about 0.2 %.
        float phase = std::fmod(i / kRate * 8.0f, 1.0f);
        b[i] = 0.6f * b[i] + 0.5f * lp(n.Next()) * std::exp(-phase * 12.0f);
    }
    return b;
}

// A fire: soft roar with random pops.
Buffer Crackle(float seconds) {
    Buffer b = Rustle(seconds);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] *= 0.5f;
    // Taking k * 7 modulo 13 scatters the pops without a random generator: k = 1 lands at 7/13 of
    // the length and k = 2 at 1/13.
    for (int k = 0; k < 14; ++k)
        MixAt(b, Click(1500 + 300 * (k % 5), 0.03f, 110 + k), seconds * ((k * 7) % 13) / 13.0f,
              0.5f);
    return b;
}

Buffer RadioChirp(std::uint32_t seed) {
    Buffer b = Burst(0.5f, 2800, 0.2f, seed);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] *= 0.3f;
    MixAt(b, Melody({{1200, 0.06f}, {1600, 0.06f}}), 0, 0.6f);
    MixAt(b, Melody({{1600, 0.05f}, {1200, 0.05f}}), 0.38f, 0.6f);
    return b;
}

using Maker = std::function<Buffer()>;

// Makers, not finished sounds, are stored, so listing or looking up names synthesises nothing. The
// static is built on the first call, and its order is the one Names reports.
const std::vector<std::pair<std::string, Maker>>& Table() {
    static const std::vector<std::pair<std::string, Maker>> table = {
        {"gunshot", [] { return Gunshot(4000, 0.05f, 120, 0.5f, 1); }},
        {"pistol_shot", [] { return Gunshot(5000, 0.035f, 160, 0.4f, 2); }},
        {"rifle_shot", [] { return Gunshot(3500, 0.06f, 110, 0.55f, 3); }},
        {"shotgun_shot", [] { return Gunshot(2500, 0.09f, 80, 0.7f, 4); }},
        {"sniper_shot", [] { return Gunshot(3000, 0.12f, 70, 1.0f, 5); }},
        {"silenced_shot", [] { return Gunshot(900, 0.02f, 200, 0.25f, 6); }},
        {"tank_gun", [] { return Explosion(1.4f, 7); }},
        {"machine_gun",
         [] {
             Buffer b = Silence(0.6f);
             // Shots start 0.08 s apart and last 0.2 s, so they overlap, and the sixth ends with
             // the buffer at 0.6 s.
             for (int i = 0; i < 6; ++i)
                 MixAt(b, Gunshot(4500, 0.025f, 140, 0.2f, 20 + i), i * 0.08f, 0.8f);
             return b;
         }},
        {"shell", [] { return Shell(31); }},
        {"footstep_1", [] { return Footstep(61); }},
        {"footstep_2", [] { return Footstep(62); }},
        {"footstep_3", [] { return Footstep(63); }},
        {"footstep_4", [] { return Footstep(64); }},
        {"run_foley", [] { return Rustle(1.0f); }},
        {"reload", [] { return Reload(); }},
        {"empty_gun", [] { return Click(2000, 0.05f, 71); }},
        {"explosion", [] { return Explosion(1.8f, 81); }},
        {"rpg_blast", [] { return Explosion(2.0f, 82); }},
        {"click", [] { return Click(3000, 0.04f, 91); }},
        {"button_click", [] { return Click(1800, 0.06f, 92); }},
        {"siren", [] { return Siren(2.0f, 600, 1200, 2.0f); }},
        {"typing", [] { return Typing(1.0f); }},
        {"turret_turn", [] { return Hum(1.0f, 55); }},
        {"tank_tread", [] { return Treads(1.0f); }},
        {"fire_crackle", [] { return Crackle(2.0f); }},
        {"throw_whoosh", [] { return Burst(0.3f, 1400, 0.1f, 111, 0.08f); }},
        {"throw_whoosh_low", [] { return Burst(0.35f, 900, 0.12f, 112, 0.1f); }},
        {"radio_chirp", [] { return RadioChirp(101); }},
        {"victory",
         [] {
             return Melody({{523, 0.15f}, {659, 0.15f}, {784, 0.15f}, {1047, 0.45f}});
         }},
        {"game_over",
         [] {
             return Melody({{392, 0.25f}, {330, 0.25f}, {262, 0.6f}});
         }},
    };
    return table;
}

std::vector<std::int16_t> ToPcm(Buffer b) {
    // Normalise to a peak of about -1 dB so every effect sits at a similar loudness.
    float peak = 0;
    for (float v : b) peak = std::max(peak, std::fabs(v));
    // A peak of 0.5 gives a gain of 1.78 and a peak of 2 gives 0.445. A silent buffer gets 0,
    // which avoids dividing by zero.
    float gain = peak > 0 ? 0.89f / peak : 0;
    // A few milliseconds of fade at the end, so a cut-off tail never clicks.
    std::size_t fade = std::min<std::size_t>(b.size(), 64);
    std::vector<std::int16_t> out(b.size());
    for (std::size_t i = 0; i < b.size(); ++i) {
        float v = b[i] * gain;
        // Over the last 64 samples, about 3 ms, the factor falls from 64/64 to 1/64. An empty
        // buffer never gets here, so fade is not 0.
        if (i >= b.size() - fade) v *= static_cast<float>(b.size() - i) / static_cast<float>(fade);
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    }
    return out;
}

}  // namespace

// Each call synthesises the effect anew and returns a separate clip; nothing is cached here. An
// unknown name runs no maker.
AudioClipPtr SoundEffectSynth::Generate(const std::string& name) {
    for (const auto& [n, make] : Table())
        if (n == name) return std::make_shared<AudioClip>(name, kSampleRate, 1, ToPcm(make()));
    return nullptr;
}

const std::vector<std::string>& SoundEffectSynth::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const auto& e : Table()) v.push_back(e.first);
        return v;
    }();
    return names;
}

// Bypasses ToPcm, so the level is as asked and there is no end fade: amplitude 0.5 peaks near
// 16,384. Nothing clamps the samples, so amplitude must stay within 0..1 to fit 16 bits.
AudioClipPtr SoundEffectSynth::Tone(const std::string& name, float hz, float seconds,
                                    float amplitude, int sampleRate) {
    auto n = static_cast<std::size_t>(seconds * sampleRate);
    std::vector<std::int16_t> s(n);
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<std::int16_t>(std::lround(
            amplitude * 32767.0f * std::sin(2 * kPi * hz * static_cast<float>(i) / sampleRate)));
    return std::make_shared<AudioClip>(name, sampleRate, 1, std::move(s));
}

}  // namespace tf
