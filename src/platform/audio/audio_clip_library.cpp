/*
 * Process-wide cache that turns a checked name into a shared clip. Find looks in the map first; on
 * a miss it loads a recording or generates an effect and keeps the result. One mutex guards the
 * map, and since clips are shared pointers, replacing or clearing entries leaves clips still in
 * use alive.
 */
#include "platform/audio/audio_clip_library.h"

#include <filesystem>

#include "platform/audio/sound_effect_synth.h"
#include "platform/content/content_library.h"

namespace tf {

AudioClipLibrary& AudioClipLibrary::Get() {
    static AudioClipLibrary library;
    return library;
}

bool AudioClipLibrary::IsValidName(const std::string& name) {
    if (name.empty() || name.size() > 128) return false;
    bool segmentStart = true;
    for (char c : name) {
        if (c == '/') {
            if (segmentStart) return false;  // leading '/' or "//"
            segmentStart = true;
            continue;
        }
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-' || (c == '.' && !segmentStart);
        if (!ok) return false;
        segmentStart = false;
    }
    // No "a/.." tricks: a dot may never start a segment, and a segment may not be only dots.
    return !segmentStart && name.find("..") == std::string::npos;
}

AudioClipPtr AudioClipLibrary::Find(const std::string& name, std::string* problem) {
    if (!IsValidName(name)) {
        if (problem)
            *problem = "'" + name + "' is not a sound clip name (plain words joined by '/')";
        return nullptr;
    }
    // Held through decoding as well, so two threads asking for one name decode it once; other
    // lookups wait meanwhile.
    std::lock_guard lock(mutex_);
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;

    std::vector<std::string> errors;
    AudioClipPtr clip;
    std::string base = ContentLibrary::Get().root() + "/audio/" + name;
    std::error_code ec;
    if (std::filesystem::is_regular_file(base + ".wav", ec))
        clip = AudioClip::LoadWav(base + ".wav", name, errors);
    else if (std::filesystem::is_regular_file(base + ".ogg", ec))
        clip = AudioClip::LoadOgg(base + ".ogg", name, errors);
    else
        clip = SoundEffectSynth::Generate(name);
    // Failures are not cached, so a later call tries again. A bad WAV does not fall back to the
    // Ogg or the generated effect.
    if (!clip) {
        if (problem)
            *problem = errors.empty() ? "unknown sound clip '" + name + "'" : errors.front();
        return nullptr;
    }
    clips_[name] = clip;
    return clip;
}

void AudioClipLibrary::Add(AudioClipPtr clip) {
    if (!clip) return;
    std::lock_guard lock(mutex_);
    // The name is not checked here, but Find refuses malformed names, so a clip added under one
    // cannot be looked up.
    clips_[clip->name()] = std::move(clip);
}

void AudioClipLibrary::Clear() {
    std::lock_guard lock(mutex_);
    clips_.clear();
}

}  // namespace tf
