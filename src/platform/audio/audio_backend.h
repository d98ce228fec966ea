#pragma once
// What a sound device does for the audio system: start, steer and stop voices. The system
// works out every voice's final gain, direction and pitch (spatial blend, distance, listener,
// mute), so a backend only applies them: the null backend records them, OpenAL mixes them.
#include <cstdint>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"

namespace tf {

using VoiceId = std::uint64_t;  // 0 is never a voice

struct VoiceMix {
    float gain = 1;           // 0..1, everything folded in (volume, distance, listener)
    Vec3 direction{0, 0, 1};  // unit vector in listener space (+X right, +Y up, +Z ahead)
    float pitch = 1;          // playback-rate factor, > 0
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // Starts `clip` from its beginning. Returns 0 when it cannot play (no free voice, bad
    // device). `emitter` labels the voice in logs.
    virtual VoiceId Start(const AudioClipPtr& clip, bool loop, const VoiceMix& mix,
                          const std::string& emitter) = 0;
    virtual void Update(VoiceId id, const VoiceMix& mix) = 0;
    // Stops and releases the voice; unknown or finished ids are ignored.
    virtual void Stop(VoiceId id) = 0;
    // Still sounding (a looping voice sounds until stopped).
    virtual bool IsPlaying(VoiceId id) const = 0;
    // Real seconds since the last call; devices with their own clock ignore it.
    virtual void Advance(double /*seconds*/) {}
};

}  // namespace tf
