#pragma once
// Real mixing through OpenAL Soft. Either the default output device, or a loopback device
// that renders into memory on request (no sound card, no clock: tests and capture).
// Distance and panning come ready-made from the audio system, so OpenAL's own distance
// model is switched off and every source is placed relative to the listener.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace tf {

class OpenAlAudioBackend final : public AudioBackend {
public:
    // The system's default output; nullptr and a message in `error` when there is none.
    static std::unique_ptr<OpenAlAudioBackend> OpenDevice(std::string& error);
    // A loopback device rendering 16-bit stereo at `sampleRate` Hz.
    static std::unique_ptr<OpenAlAudioBackend> OpenLoopback(int sampleRate, std::string& error);
    ~OpenAlAudioBackend() override;

    const char* name() const override { return loopback_ ? "openal-loopback" : "openal"; }
    VoiceId Start(const AudioClipPtr& clip, bool loop, const VoiceMix& mix,
                  const std::string& emitter) override;
    void Update(VoiceId id, const VoiceMix& mix) override;
    void Stop(VoiceId id) override;
    bool IsPlaying(VoiceId id) const override;
    void Advance(double seconds) override;

    // Loopback only: mixes `frames` stereo frames into `out` (2 × frames samples).
    void Render(std::int16_t* out, int frames);
    int sampleRate() const { return sampleRate_; }
    // At most this many voices sound at once; further starts return 0.
    static constexpr int kMaxVoices = 64;

private:
    struct Device;
    explicit OpenAlAudioBackend(std::unique_ptr<Device> d, bool loopback, int rate);
    unsigned BufferFor(const AudioClipPtr& clip);
    void ReleaseUnusedBuffers();

    std::unique_ptr<Device> device_;
    bool loopback_;
    int sampleRate_;
    // How far a voice has played by the game's clock (Advance), so that IsPlaying answers as
    // the null backend does, whatever the sound card's own clock says: game code decides on
    // it (a sound still playing or not), and a replay without a sound card must decide alike.
    struct Voice {
        unsigned source;
        AudioClipPtr clip;
        bool loop = false;
        float pitch = 1;
        double played = 0;  // seconds of the clip
    };
    std::map<VoiceId, Voice> voices_;
    std::vector<unsigned> freeSources_;
    int sourcesMade_ = 0;
    std::map<const AudioClip*, std::pair<AudioClipPtr, unsigned>> buffers_;
    double sinceSweep_ = 0;
    VoiceId next_ = 1;
    bool warnedFull_ = false;
};

}  // namespace tf
