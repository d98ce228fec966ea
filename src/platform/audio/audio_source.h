#pragma once
// An audio emitter on a scene object. It plays its clip (once or looping) and any number of
// overlapping one-shots, placed at its object's position. spatialBlend mixes between a plain
// 2D sound (0: same loudness everywhere, centred) and a fully positional one (1: fades with
// distance from the listener and pans toward its side).
//
// Without an AudioSystem in the engine the emitter is silent and never playing.
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/component.h"
#include "platform/core/reflect_fwd.h"

namespace tf {

class AudioSource final : public Behaviour {
public:
    AudioClipPtr clip;  // may be absent (Play then does nothing)
    bool loop = false;
    float volume = 1;         // 0..1
    float pitch = 1;          // playback-rate factor, applied within 0.05..4
    float spatialBlend = 0;   // 0 = 2D … 1 = fully positional
    bool playOnAwake = true;  // starts `clip` whenever the emitter is switched on
    bool mute = false;        // keeps playing, silently
    float minDistance = 1;    // world units: full loudness up to here
    float maxDistance = 500;  // world units: no further fading beyond here

    // Restarts `clip` from the beginning (one-shots keep going).
    void Play();
    // Plays `c` once at volume × volumeScale, over whatever is already playing.
    void PlayOneShot(const AudioClipPtr& c, float volumeScale = 1);
    // Stops the clip and every one-shot.
    void Stop();
    // The clip or a one-shot is still sounding.
    bool isPlaying() const;

    // A one-shot, fully positional voice at a world point, not tied to any emitter.
    static void PlayClipAtPoint(const AudioClipPtr& c, const Vec3& position, float volume = 1);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Also covers emitters that never awoke (played from code on a switched-off object).
    ~AudioSource() override { Stop(); }

    static void Describe(TypeInfo<AudioSource>& t);

private:
    friend class AudioSystem;
    // Drops finished voices and pushes the current mix to those still sounding.
    void Refresh();
    VoiceId main_ = 0;
    struct OneShot {
        VoiceId id;
        float scale;
    };
    std::vector<OneShot> oneShots_;
};

}  // namespace tf
