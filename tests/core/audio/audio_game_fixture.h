#pragma once
// A headless world with the null audio backend, a listener, a fresh in-memory preference store
// and the game's sound types registered; clips are short generated tones named after their use.
#include <string>

#include <gtest/gtest.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/prefs/preference_store.h"
#include "testkit/test_world.h"

namespace tf::test {

// Registered before the world is built, so the world's reset reaches the statics.
struct AudioGameTypes {
    AudioGameTypes();
};

class AudioGameTest : public ::testing::Test {
protected:
    AudioGameTest();
    ~AudioGameTest() override;

    // An emitter on its own object (under `parent` when given) that does not start by itself.
    AudioSource& Emitter(const std::string& name, Transform* parent = nullptr);
    // A tone of `seconds`, named `name` in the event log.
    static AudioClipPtr Clip(const std::string& name, float seconds = 0.2f);
    // The clips started so far, in order (one-shots, clips and positional copies alike).
    std::vector<AudioEvent> Started(const std::string& clip = "") const;

    AudioGameTypes types;
    TestWorld world;
    NullAudioBackend* log = nullptr;
};

}  // namespace tf::test
