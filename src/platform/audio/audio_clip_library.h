#pragma once
// Sound clips by name. A name is one or more plain words joined by '/' ("gunshot",
// "music/menu"); it never becomes an arbitrary path. Lookup order: clips added by code, then
// content/audio/<name>.wav, then content/audio/<name>.ogg, then the synthesised effect of
// that name (sound_effect_synth.h). A recording therefore replaces a generated effect just by
// being dropped into content/audio/. Clips are decoded once and cached.
#include <map>
#include <mutex>
#include <string>

#include "platform/audio/audio_clip.h"

namespace tf {

class AudioClipLibrary {
public:
    static AudioClipLibrary& Get();

    // nullptr when the name is malformed, unknown or its file is bad; `problem` (may be
    // null) then says why, including "file: what is wrong" for a bad file.
    AudioClipPtr Find(const std::string& name, std::string* problem = nullptr);
    // Adds (or replaces) a clip under its own name: generated PCM, tests.
    void Add(AudioClipPtr clip);
    // Forgets every cached clip (content changed on disk, tests).
    void Clear();

    static bool IsValidName(const std::string& name);

private:
    AudioClipLibrary() = default;
    std::mutex mutex_;
    std::map<std::string, AudioClipPtr> clips_;
};

}  // namespace tf
