#pragma once
// Sound effects built from noise, oscillators and envelopes, for content that has no
// recordings: shots, shells, footsteps, reloads, explosions, interface clicks, sirens,
// typing. Each effect is deterministic (its own fixed seed), mono, 22,050 Hz and short
// (at most a few seconds). Each is made on first use; all of them together take about 16 ms
// and 0.9 MB (bench_audio).
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace tf {

class SoundEffectSynth {
public:
    static constexpr int kSampleRate = 22050;

    // The effect of that name, or nullptr when there is none.
    static AudioClipPtr Generate(const std::string& name);
    // Every name Generate knows, in a fixed order.
    static const std::vector<std::string>& Names();
    // A plain sine of `hz` at amplitude 0..1 for `seconds` (tests, calibration).
    static AudioClipPtr Tone(const std::string& name, float hz, float seconds,
                             float amplitude = 0.5f, int sampleRate = kSampleRate);
};

}  // namespace tf
