#pragma once
// The backend of headless runs and tests: nothing is heard, but every voice is tracked on a
// clock of its own (advanced by the audio system with real frame time), so voices end when
// their clip would have ended, and an event log records what started, stopped and finished,
// where, and how loud.
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace tf {

struct AudioEvent {
    enum class Kind { Started, Stopped, Finished };
    Kind kind = Kind::Started;
    VoiceId voice = 0;
    std::string clip;
    std::string emitter;
    double time = 0;    // the backend's clock, s
    double played = 0;  // seconds of the clip heard so far (Stopped, Finished)
    VoiceMix mix;       // at the event
    bool loop = false;

    // "clip gunshot started on emitter Player/Gun at 1.250 s (gain 0.800)"
    std::string ToString() const;
};

class NullAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    VoiceId Start(const AudioClipPtr& clip, bool loop, const VoiceMix& mix,
                  const std::string& emitter) override;
    void Update(VoiceId id, const VoiceMix& mix) override;
    void Stop(VoiceId id) override;
    bool IsPlaying(VoiceId id) const override;
    void Advance(double seconds) override;

    struct Voice {
        VoiceId id;
        AudioClipPtr clip;
        std::string emitter;
        bool loop;
        VoiceMix mix;
        double started;
        double played = 0;  // clip seconds (pitch-scaled)
    };
    // Voices sounding now, in start order.
    const std::vector<Voice>& voices() const { return voices_; }
    const Voice* FindVoice(VoiceId id) const;
    const std::vector<AudioEvent>& events() const { return events_; }
    // The events of one kind (and clip, when not empty), in order.
    std::vector<AudioEvent> EventsOf(AudioEvent::Kind kind, const std::string& clip = "") const;
    void ClearEvents() { events_.clear(); }
    double clock() const { return clock_; }

private:
    void End(std::size_t index, AudioEvent::Kind kind);
    std::vector<Voice> voices_;
    std::vector<AudioEvent> events_;
    double clock_ = 0;
    VoiceId next_ = 1;
};

}  // namespace tf
