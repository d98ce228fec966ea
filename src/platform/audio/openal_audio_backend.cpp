/*
 * Plays voices through OpenAL sources, on the default device or a loopback one. Start takes a
 * source from a pool, attaches the clip's cached buffer and records the voice under a new id, by
 * which Update and Stop find it again. OpenAL does the mixing, but whether a voice still plays is
 * worked out from the time passed to Advance. A voice that has played out keeps its source until
 * Stop is called for its id. Advance also sweeps out buffers whose clips nothing else holds.
 */
#include "platform/audio/openal_audio_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "platform/core/log.h"

namespace tf {

// Owns the device and context, either of which may still be null when opening fails halfway. The
// destructor releases them in the order OpenAL needs: the context stops being current, is
// destroyed, and only then is the device closed.
struct OpenAlAudioBackend::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;
    ~Device() {
        if (context) {
            if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }
    // Sources and buffers belong to the current context; keep ours current for every call.
    void Use() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }
};

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenDevice(std::string& error) {
    auto d = std::make_unique<Device>();
    d->device = alcOpenDevice(nullptr);
    if (!d->device) {
        error = "no audio output device could be opened";
        return nullptr;
    }
    d->context = alcCreateContext(d->device, nullptr);
    if (!d->context || !alcMakeContextCurrent(d->context)) {
        error = "the audio device refused a mixing context";
        return nullptr;
    }
    ALCint rate = 44100;
    alcGetIntegerv(d->device, ALC_FREQUENCY, 1, &rate);
    return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(d), false, rate));
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenLoopback(int sampleRate,
                                                                     std::string& error) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "this OpenAL has no loopback device";
        return nullptr;
    }
    // The loopback calls are extensions, so they are looked up at run time and checked together
    // before the first one is used.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto d = std::make_unique<Device>();
    d->render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !supported || !d->render) {
        error = "the OpenAL loopback functions are missing";
        return nullptr;
    }
    d->device = open(nullptr);
    if (!d->device) {
        error = "the OpenAL loopback device could not be opened";
        return nullptr;
    }
    if (!supported(d->device, sampleRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) {
        error = "the loopback device cannot render 16-bit stereo at " + std::to_string(sampleRate) +
                " Hz";
        return nullptr;
    }
    // Key and value pairs closed by a 0. They fix the context to the 16-bit stereo format checked
    // above, which Render's int16 output relies on.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                            ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            ALC_SHORT_SOFT,
                            ALC_FREQUENCY,
                            sampleRate,
                            0};
    d->context = alcCreateContext(d->device, attrs);
    if (!d->context || !alcMakeContextCurrent(d->context)) {
        error = "the loopback device refused a mixing context";
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudioBackend>(
        new OpenAlAudioBackend(std::move(d), true, sampleRate));
}

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<Device> d, bool loopback, int rate)
    : device_(std::move(d)), loopback_(loopback), sampleRate_(rate) {
    device_->Use();
    // The audio system computes attenuation itself (spatial blend needs it).
    alDistanceModel(AL_NONE);
    alListener3f(AL_POSITION, 0, 0, 0);
    alListenerf(AL_GAIN, 1);
}

// Sources go before buffers because OpenAL refuses to delete a buffer that a source still has
// attached. device_ is a member and outlives this body, so the context still exists for these
// calls.
OpenAlAudioBackend::~OpenAlAudioBackend() {
    device_->Use();
    for (auto& [id, v] : voices_) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        freeSources_.push_back(v.source);
    }
    voices_.clear();
    for (unsigned s : freeSources_) alDeleteSources(1, &s);
    for (auto& [key, entry] : buffers_) alDeleteBuffers(1, &entry.second);
}

// Uploads the samples on first use and returns 0 when OpenAL reports an error; a failure is not
// cached, so the next start tries again. The entry keeps the clip alive, so no other clip can take
// over the address used as its key.
unsigned OpenAlAudioBackend::BufferFor(const AudioClipPtr& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) return it->second.second;
    ALuint b = 0;
    alGenBuffers(1, &b);
    const auto& s = clip->samples();
    alBufferData(b, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, s.data(),
                 static_cast<ALsizei>(s.size() * sizeof(std::int16_t)), clip->sampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &b);
        return 0;
    }
    buffers_[clip.get()] = {clip, b};
    return b;
}

namespace {

void Apply(ALuint src, const VoiceMix& mix) {
    // Gain is held to 0..1 and pitch to 0.05..4, so a pitch of 0 or below, which OpenAL rejects,
    // plays at 0.05.
    float g = mix.gain < 0 ? 0 : (mix.gain > 1 ? 1 : mix.gain);
    float p = mix.pitch < 0.05f ? 0.05f : (mix.pitch > 4 ? 4 : mix.pitch);
    alSourcef(src, AL_GAIN, g);
    alSourcef(src, AL_PITCH, p);
    // Our +Z is ahead; OpenAL looks down -Z.
    alSource3f(src, AL_POSITION, mix.direction.x, mix.direction.y, -mix.direction.z);
}

}  // namespace

VoiceId OpenAlAudioBackend::Start(const AudioClipPtr& clip, bool loop, const VoiceMix& mix,
                                  const std::string&) {
    if (!clip || clip->frames() == 0) return 0;
    device_->Use();
    ALuint src = 0;
    if (!freeSources_.empty()) {
        src = freeSources_.back();
        freeSources_.pop_back();
    } else if (sourcesMade_ < kMaxVoices) {
        alGenSources(1, &src);
        if (alGetError() != AL_NO_ERROR) return 0;
        ++sourcesMade_;
        // This setting stays with the source, so reused ones need not set it again.
        alSourcei(src, AL_SOURCE_RELATIVE, AL_TRUE);
    } else {
        if (!warnedFull_)
            LogWarning({"audio"}, "audio: all ", kMaxVoices,
                       " voices are busy; further sounds are dropped");
        // One warning covers a whole spell of full voices; Stop clears the flag.
        warnedFull_ = true;
        return 0;
    }
    ALuint buf = BufferFor(clip);
    if (!buf) {
        // Without going back to the pool, the source of a failed upload would use up one of the
        // kMaxVoices for good.
        freeSources_.push_back(src);
        return 0;
    }
    alSourcei(src, AL_BUFFER, static_cast<ALint>(buf));
    alSourcei(src, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    Apply(src, mix);
    alSourcePlay(src);
    VoiceId id = next_++;
    voices_[id] = {src, clip, loop, mix.pitch, 0};
    return id;
}

void OpenAlAudioBackend::Update(VoiceId id, const VoiceMix& mix) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    device_->Use();
    Apply(it->second.source, mix);
    it->second.pitch = mix.pitch;
}

void OpenAlAudioBackend::Stop(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    device_->Use();
    alSourceStop(it->second.source);
    // Detaching the buffer lets a later sweep delete it while the source waits in the pool.
    alSourcei(it->second.source, AL_BUFFER, 0);
    freeSources_.push_back(it->second.source);
    voices_.erase(it);
    warnedFull_ = false;
}

bool OpenAlAudioBackend::IsPlaying(VoiceId id) const {
    auto it = voices_.find(id);
    if (it == voices_.end()) return false;
    const Voice& v = it->second;
    // A 3 s clip at pitch 1.5 counts as over after 2 s of Advance; a loop plays until stopped.
    return v.loop || v.played < v.clip->length();
}

void OpenAlAudioBackend::Advance(double seconds) {
    if (seconds > 0)
        for (auto& [id, v] : voices_) v.played += seconds * v.pitch;
    sinceSweep_ += seconds;
    if (sinceSweep_ < 2.0) return;
    sinceSweep_ = 0;
    ReleaseUnusedBuffers();
}

void OpenAlAudioBackend::ReleaseUnusedBuffers() {
    // A clip nobody else holds any more, and no voice plays, gives its buffer back.
    device_->Use();
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        // The cache entry holds one reference itself and each voice in voices_ another, so a count
        // of 1 means only the cache is left.
        bool inUse = it->second.first.use_count() > 1;
        if (!inUse) {
            alDeleteBuffers(1, &it->second.second);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

void OpenAlAudioBackend::Render(std::int16_t* out, int frames) {
    // The render pointer is set only by OpenLoopback; on a real device it is null.
    if (!loopback_ || frames <= 0) return;
    device_->Use();
    device_->render(device_->device, out, frames);
}

}  // namespace tf
