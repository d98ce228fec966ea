// Real mixing through OpenAL's loopback device: what reaches the output, sample by sample.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/openal_audio_backend.h"
#include "platform/audio/sound_effect_synth.h"
#include "testkit/test_world.h"

namespace tf {
namespace {

constexpr int kRate = 44100;

struct Rendered {
    double rms = 0;
    double left = 0, right = 0;  // per-channel rms
    int crossings = 0;           // upward zero crossings of the left channel
};

Rendered Render(OpenAlAudioBackend& al, int frames) {
    std::vector<std::int16_t> buf(static_cast<std::size_t>(frames) * 2);
    al.Render(buf.data(), frames);
    Rendered r;
    for (int i = 0; i < frames; ++i) {
        double l = buf[2 * i] / 32768.0, rt = buf[2 * i + 1] / 32768.0;
        r.left += l * l;
        r.right += rt * rt;
        if (i > 0 && buf[2 * (i - 1)] < 0 && buf[2 * i] >= 0) ++r.crossings;
    }
    r.rms = std::sqrt((r.left + r.right) / (2.0 * frames));
    r.left = std::sqrt(r.left / frames);
    r.right = std::sqrt(r.right / frames);
    return r;
}

class Loopback : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto backend = OpenAlAudioBackend::OpenLoopback(kRate, error);
        ASSERT_TRUE(backend) << error;
        al = backend.get();
        world.engine().AddSystem(std::make_unique<AudioSystem>(std::move(backend)));
        listener = &world.Create("Ears").AddComponent<AudioListener>();
        SceneObject& o = world.Create("Speaker");
        source = &o.AddComponent<AudioSource>();
        source->clip = SoundEffectSynth::Tone("a440", 440, 1.0f, 0.5f, kRate);
        source->loop = true;
    }
    test::TestWorld world;
    OpenAlAudioBackend* al = nullptr;
    AudioListener* listener = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(Loopback, ToneIsHeardWithListenerOnAndSilentWithItOff) {
    source->Play();
    Render(*al, 4410);  // let gain ramps settle
    Rendered on = Render(*al, kRate / 2);
    EXPECT_GT(on.rms, 0.05);
    EXPECT_NEAR(on.crossings, 220, 4);  // 440 Hz over half a second

    listener->SetEnabled(false);
    world.Frames(1);
    Render(*al, 4410);
    Rendered off = Render(*al, kRate / 4);
    EXPECT_LT(off.rms, 1e-4);
    EXPECT_TRUE(source->isPlaying());  // muted, not stopped

    listener->SetEnabled(true);
    world.Frames(1);
    Render(*al, 4410);
    EXPECT_GT(Render(*al, 4410).rms, 0.05);
}

TEST_F(Loopback, PositionalSoundPansToItsSideAndFlatSoundStaysCentred) {
    source->transform().SetPosition({3, 0, 0});  // to the listener's right
    source->spatialBlend = 1;
    source->minDistance = 5;  // close enough for full loudness
    source->Play();
    Render(*al, 4410);
    Rendered right = Render(*al, 8820);
    EXPECT_GT(right.right, right.left * 2) << right.left << " / " << right.right;

    source->spatialBlend = 0;
    world.Frames(1);
    Render(*al, 4410);
    Rendered flat = Render(*al, 8820);
    EXPECT_NEAR(flat.left, flat.right, flat.right * 0.05);
}

TEST_F(Loopback, FinishedVoicesFreeTheirSourcesForLaterSounds) {
    auto blip = SoundEffectSynth::Tone("blip", 880, 0.01f, 0.5f, kRate);
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < OpenAlAudioBackend::kMaxVoices; ++i) source->PlayOneShot(blip);
        // Every round is heard: the voices of the round before were given back.
        EXPECT_GT(Render(*al, 200).rms, 0.05) << "round " << round;
        Render(*al, kRate / 20);  // all of them end
        world.Frames(1);          // and are collected
    }
    source->Stop();
    source->PlayOneShot(blip);
    EXPECT_TRUE(source->isPlaying());
}

// Whether a sound still plays is the game's to know by its own clock, as with the null backend
// a headless run or a replay uses: here nothing is mixed at all, and the blip ends on time.
TEST_F(Loopback, ASoundEndsByTheGamesClockNotTheDevices) {
    source->loop = false;
    source->clip = SoundEffectSynth::Tone("blip", 880, 0.1f, 0.5f, kRate);
    source->Play();
    world.Seconds(0.05f);
    EXPECT_TRUE(source->isPlaying());
    world.Seconds(0.07f);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace tf
