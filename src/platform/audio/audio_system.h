#pragma once
// The audio module's part of the frame. It owns the backend (null for headless runs, OpenAL
// for real output) and, after animation each frame, moves every sounding voice to where its
// emitter and the listener are now. Add one to the engine:
//   engine.AddSystem(std::make_unique<AudioSystem>());                       // null backend
//   engine.AddSystem(std::make_unique<AudioSystem>(AudioSystem::OpenDefault())); // speakers
// The voice clock runs on real (unscaled) frame time: pausing the game does not stop sounds.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/engine.h"

namespace tf {

class AudioSource;
class NullAudioBackend;

class AudioSystem final : public EngineSystem {
public:
    // nullptr: a NullAudioBackend.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioSystem() override;

    // The OpenAL default device, or (with a message in the log) the null backend when there
    // is no sound device.
    static std::unique_ptr<AudioBackend> OpenDefault();

    // The system of the running engine, or nullptr.
    static AudioSystem* Current();

    AudioBackend& backend() { return *backend_; }
    // The null backend, when that is the one in use (tests read its log).
    NullAudioBackend* null();

    // Starts a voice for an emitter or a free point. Returns 0 when nothing plays.
    VoiceId Start(Scene& scene, const AudioClipPtr& clip, bool loop, const AudioSource* emitter,
                  float volumeScale);
    VoiceId StartAtPoint(Scene& scene, const AudioClipPtr& clip, const Vec3& position,
                         float volume);
    // The mix of a voice at `position` (world) for the scene's listener now.
    VoiceMix MixFor(Scene& scene, const Vec3& position, float volume, float pitch,
                    float spatialBlend, float minDistance, float maxDistance, bool mute) const;
    // 0 when the scene has no enabled, active listener.
    float ListenerGain(Scene& scene) const;

    void Render(Scene& scene) override;
    void OnSceneDeactivating(Scene& scene) override;

private:
    std::unique_ptr<AudioBackend> backend_;
    struct PointVoice {
        VoiceId id;
        Vec3 position;
        float volume;
    };
    std::vector<PointVoice> points_;
    std::vector<AudioSource*> sourcesScratch_;  // Render's copy of the emitters, kept
    AudioSystem* previous_ = nullptr;
};

}  // namespace tf
