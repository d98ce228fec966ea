/*
 * Simulates playback by bookkeeping alone. Start, Stop and Advance change a list of sounding
 * voices and append to an event log, both stamped from a clock that only Advance moves. Stop and
 * Advance remove voices through End, so each removal leaves one event.
 */
#include "platform/audio/null_audio_backend.h"

#include <cstdio>

namespace tf {

std::string AudioEvent::ToString() const {
    const char* verb = kind == Kind::Started   ? "started"
                       : kind == Kind::Stopped ? "stopped"
                                               : "finished";
    // Only the numbers go through the fixed-size buf; the names are joined as strings, so a long
    // one is not cut.
    char buf[96];
    std::snprintf(buf, sizeof buf, " at %.3f s (gain %.3f)", time, mix.gain);
    return "clip " + clip + " " + verb + " on emitter " + emitter + buf;
}

VoiceId NullAudioBackend::Start(const AudioClipPtr& clip, bool loop, const VoiceMix& mix,
                                const std::string& emitter) {
    if (!clip) return 0;
    Voice v{next_++, clip, emitter, loop, mix, clock_};
    events_.push_back(
        {AudioEvent::Kind::Started, v.id, clip->name(), emitter, clock_, 0, mix, loop});
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void NullAudioBackend::Update(VoiceId id, const VoiceMix& mix) {
    for (auto& v : voices_)
        if (v.id == id) v.mix = mix;
}

void NullAudioBackend::End(std::size_t i, AudioEvent::Kind kind) {
    // v refers into voices_, so the event must be built before erase shifts the elements.
    const Voice& v = voices_[i];
    events_.push_back({kind, v.id, v.clip->name(), v.emitter, clock_, v.played, v.mix, v.loop});
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
}

void NullAudioBackend::Stop(VoiceId id) {
    for (std::size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].id == id) return End(i, AudioEvent::Kind::Stopped);
}

bool NullAudioBackend::IsPlaying(VoiceId id) const { return FindVoice(id) != nullptr; }

const NullAudioBackend::Voice* NullAudioBackend::FindVoice(VoiceId id) const {
    for (const auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

void NullAudioBackend::Advance(double seconds) {
    if (seconds <= 0) return;
    clock_ += seconds;
    for (std::size_t i = 0; i < voices_.size();) {
        Voice& v = voices_[i];
        v.played += seconds * v.mix.pitch;
        double length = v.clip->length();
        // A 1 s clip at pitch 2 finishes in a 0.5 s step. Its played time is capped at the clip
        // length, and the event carries the clock at the end of the step.
        if (!v.loop && v.played >= length) {
            v.played = length;
            // End erases slot i and the next voice moves into it, so i stays put.
            End(i, AudioEvent::Kind::Finished);
        } else {
            ++i;
        }
    }
}

std::vector<AudioEvent> NullAudioBackend::EventsOf(AudioEvent::Kind kind,
                                                   const std::string& clip) const {
    std::vector<AudioEvent> out;
    for (const auto& e : events_)
        if (e.kind == kind && (clip.empty() || e.clip == clip)) out.push_back(e);
    return out;
}

}  // namespace tf
