// Emitters, one-shots, spatial blend and the listener, read back from the null backend's log.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio/audio_clip_library.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/audio/register_types.h"
#include "platform/audio/sound_effect_synth.h"
#include "platform/content/scene_manager.h"
#include "platform/core/transform.h"
#include "testkit/test_world.h"

namespace tf {
namespace {

using Kind = AudioEvent::Kind;

// A world whose AudioSystem plays into the null backend, with one listener at the origin. The
// engine owns the system and the scene owns the objects, so the raw pointers here are borrowed: a
// test that destroys an object must not use its pointer afterwards. The log keeps both past events
// and the voices sounding now, and the tests read whichever fits.
class AudioWorld : public ::testing::Test {
protected:
    AudioWorld() {
        RegisterAudioTypes();
        audio = &world.engine().AddSystem(std::make_unique<AudioSystem>());
        log = audio->null();
        listenerObj = &world.Create("Ears");
        listener = &listenerObj->AddComponent<AudioListener>();
    }
    // An emitter that does not start on its own.
    AudioSource& Emitter(const std::string& name, const Vec3& at = {}) {
        SceneObject& o = world.Create(name);
        o.transform().SetPosition(at);
        auto& s = o.AddComponent<AudioSource>();
        s.playOnAwake = false;
        return s;
    }
    test::TestWorld world;
    AudioSystem* audio = nullptr;
    NullAudioBackend* log = nullptr;
    SceneObject* listenerObj = nullptr;
    AudioListener* listener = nullptr;
    // A 0.5 s clip, so the timing below is easy to read.
    AudioClipPtr half = SoundEffectSynth::Tone("half", 440, 0.5f);
};

// The timeline: the loop and the first one-shot start at 0 s, the second one-shot and the
// restarted loop at 0.25 s. The one-shots are due to end at 0.5 s and 0.75 s, so at the 0.6 s
// check exactly one has finished.
TEST_F(AudioWorld, OneShotsOverlapAndEachEndsAfterItsOwnLength) {
    AudioSource& gun = Emitter("Gun");
    gun.volume = 0.8f;
    gun.clip = SoundEffectSynth::Tone("loop", 220, 0.2f);
    gun.loop = true;
    gun.Play();
    gun.PlayOneShot(half, 1.0f);
    world.Seconds(0.25f);
    gun.PlayOneShot(half, 0.5f);
    gun.Play();  // restarting the clip leaves the one-shots alone

    ASSERT_EQ(log->EventsOf(Kind::Started, "half").size(), 2u);
    EXPECT_FLOAT_EQ(log->EventsOf(Kind::Started, "half")[0].mix.gain, 0.8f);
    // The one-shot's own scale multiplies the source's volume: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(log->EventsOf(Kind::Started, "half")[1].mix.gain, 0.4f);
    EXPECT_EQ(log->voices().size(), 3u);  // loop + two overlapping one-shots
    EXPECT_EQ(log->events()[0].ToString(),
              "clip loop started on emitter Gun at 0.000 s (gain 0.800)");

    world.Seconds(0.35f);  // the first one-shot is over, the second still sounds
    auto finished = log->EventsOf(Kind::Finished, "half");
    ASSERT_EQ(finished.size(), 1u);
    // The tolerance is far below a frame, so the logged time has to be the clip's own length.
    EXPECT_NEAR(finished[0].played, 0.5, 1e-9);
    EXPECT_TRUE(gun.isPlaying());

    gun.Stop();
    EXPECT_FALSE(gun.isPlaying());
    EXPECT_TRUE(log->voices().empty());
    // Stop also cuts the second one-shot. The first had already ended by itself and is logged as
    // finished, not stopped.
    EXPECT_EQ(log->EventsOf(Kind::Stopped, "half").size(), 1u);
    EXPECT_EQ(log->EventsOf(Kind::Stopped, "loop").size(), 2u);  // the restart and the stop
}

TEST_F(AudioWorld, PitchShortensTheVoiceAndNonLoopingClipEnds) {
    AudioSource& s = Emitter("Fast");
    s.clip = half;
    // At double pitch the 0.5 s clip lasts 0.25 s, so it still plays at 0.2 s and is over at 0.3
    // s.
    s.pitch = 2;
    s.Play();
    world.Seconds(0.2f);
    EXPECT_TRUE(s.isPlaying());
    world.Seconds(0.1f);
    EXPECT_FALSE(s.isPlaying());
}

// At distance 10 with minimum distance 1 the positional gain is 1 / 10 = 0.1, and the flat gain is
// 1. A blend of 0.5 averages them: (1 + 0.1) / 2 = 0.55. Its direction x of 0.7071 is the sine of
// 45 degrees, half the turn towards full right.
struct BlendCase {
    float blend;
    float gain;  // emitter 10 units to the right of the listener, min distance 1
    float dirX;
};

TEST_F(AudioWorld, SpatialBlendMixesFlatAndPositionalSound) {
    const BlendCase cases[] = {{0.0f, 1.0f, 0.0f}, {1.0f, 0.1f, 1.0f}, {0.5f, 0.55f, 0.7071f}};
    for (const auto& c : cases) {
        // Emitters from earlier cases stay in the world, so the log is emptied to make event 0
        // this case's start.
        log->ClearEvents();
        AudioSource& s = Emitter("Side", {10, 0, 0});
        // The blend must be set before playing, because the mix checked below is the one logged at
        // the start.
        s.spatialBlend = c.blend;
        s.PlayOneShot(half);
        ASSERT_EQ(log->events().size(), 1u);
        const VoiceMix& m = log->events()[0].mix;
        EXPECT_NEAR(m.gain, c.gain, 1e-4) << "blend " << c.blend;
        EXPECT_NEAR(m.direction.x, c.dirX, 1e-3) << "blend " << c.blend;
        s.Stop();
    }
}

TEST_F(AudioWorld, ListenerFollowsItsObjectAndTurnsWithIt) {
    AudioSource& s = Emitter("Ahead", {0, 0, 4});
    s.spatialBlend = 1;
    s.clip = half;
    s.Play();
    // The emitter is 4 units away, so the gain is 1 / 4. The mix is already set by Play, with no
    // frame run.
    EXPECT_NEAR(log->voices()[0].mix.gain, 0.25f, 1e-5);
    EXPECT_NEAR(log->voices()[0].mix.direction.z, 1.0f, 1e-5);

    // Walk up to the emitter and turn right: it is now close and on the left.
    listenerObj->transform().SetPosition({0, 0, 3});
    // A yaw of 90 degrees turns the listener from +Z to +X. The emitter, still towards +Z, is then
    // on its left, which is -X in the listener's own space. At 1 unit away the gain is back to
    // full.
    listenerObj->transform().SetEulerAngles({0, 90, 0});
    // A voice already playing picks up the listener's new place when a frame runs.
    world.Frames(1);
    EXPECT_NEAR(log->voices()[0].mix.gain, 1.0f, 1e-5);
    EXPECT_NEAR(log->voices()[0].mix.direction.x, -1.0f, 1e-4);
}

TEST_F(AudioWorld, SwitchedOffListenerMutesEverythingUntilSwitchedOn) {
    AudioSource& s = Emitter("Music");
    s.clip = half;
    s.loop = true;
    // Switched off before anything starts, so the voices must be muted from their first mix and
    // not only by a later update.
    listener->SetEnabled(false);
    s.Play();
    AudioSource::PlayClipAtPoint(half, {1, 0, 0});
    EXPECT_EQ(log->events().size(), 2u);  // they play, unheard
    // The looping source keeps at least one voice alive, so none of these loops passes merely by
    // having nothing to check.
    for (const auto& v : log->voices()) EXPECT_EQ(v.mix.gain, 0.0f) << v.emitter;
    EXPECT_TRUE(s.isPlaying());

    listener->SetEnabled(true);
    world.Frames(1);
    for (const auto& v : log->voices()) EXPECT_GT(v.mix.gain, 0.0f) << v.emitter;

    // A destroyed listener mutes just as a disabled one does. Its pointers must not be used from
    // here on.
    Destroy(listenerObj);
    world.Frames(2);
    for (const auto& v : log->voices()) EXPECT_EQ(v.mix.gain, 0.0f) << v.emitter;
}

TEST_F(AudioWorld, SwitchingTheEmitterOnPlaysAndOffStops) {
    SceneObject& o = world.Create("Turret");
    // The object is inactive while the component is added and filled in, so clip and loop are in
    // place before activation starts the sound.
    o.SetActive(false);
    auto& s = o.AddComponent<AudioSource>();
    s.clip = half;
    s.loop = true;
    o.SetActive(true);
    EXPECT_TRUE(s.isPlaying());
    world.Seconds(1.0f);  // twice the clip's length: a loop keeps going
    EXPECT_TRUE(s.isPlaying());
    // Disabling the component stops the voice at once, with no frame in between.
    s.SetEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    ASSERT_EQ(log->EventsOf(Kind::Stopped).size(), 1u);
    EXPECT_EQ(log->EventsOf(Kind::Stopped)[0].emitter, "Turret");
}

TEST_F(AudioWorld, ClipAtPointIsPositionalAndDestroyedEmitterStopsItsVoices) {
    AudioSource::PlayClipAtPoint(half, {0, 0, 2}, 0.5f);
    ASSERT_EQ(log->events().size(), 1u);
    EXPECT_EQ(log->events()[0].emitter, "point (0.00, 0.00, 2.00)");
    // Volume 0.5 at distance 2 gives 0.5 * 1/2 = 0.25, so the point clip is fully positional
    // without any blend being set.
    EXPECT_NEAR(log->events()[0].mix.gain, 0.25f, 1e-5);

    AudioSource& s = Emitter("Doomed");
    s.PlayOneShot(half);
    Destroy(&s.object());
    world.Frames(1);
    // Only the destroyed emitter's voice is stopped. The clip at the point belongs to no emitter
    // and is still within its 0.5 s.
    EXPECT_EQ(log->EventsOf(Kind::Stopped).size(), 1u);
}

TEST_F(AudioWorld, LeavingTheSceneSilencesEverythingItPlayed) {
    AudioSource& s = Emitter("Radio");
    s.clip = half;
    s.loop = true;
    s.Play();
    AudioSource::PlayClipAtPoint(half, {0, 0, 1});
    // Both kinds of voice must go: the looping one tied to an object of the old scene, and the
    // point clip. They count as stopped, since neither reached its end.
    world.engine().ReplaceScene(std::make_unique<Scene>("Next"));
    world.Frames(1);
    EXPECT_TRUE(log->voices().empty());
    EXPECT_EQ(log->EventsOf(Kind::Stopped).size(), 2u);
}

TEST(AudioFromContent, SceneEmittersStartOnAwakeAndBadClipsAreReported) {
    test::TestWorld world;
    // The types are registered before the scene is built, because the content names its components
    // by type.
    RegisterAudioTypes();
    auto& audio = world.engine().AddSystem(std::make_unique<AudioSystem>());
    test::TempDir dir;
    std::string path = dir.File("alarm.json");
    std::ofstream(path) << R"({ "objects": [
  { "name": "Camera", "components": [ { "type": "AudioListener" } ] },
  { "name": "Alarm", "position": [0, 0, 2],
    "components": [ { "type": "AudioSource", "clip": "siren", "loop": true, "spatialBlend": 1 } ] },
  { "name": "Typo", "components": [ { "type": "AudioSource",
    "clip": "sirenn" } ] }
] })";
    std::vector<std::string> errors;
    auto scene = SceneManager::BuildFromFile(path, "alarm", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], path + ":6: unknown sound clip 'sirenn'");
    world.engine().SetSceneNow(std::move(scene));
    // Generated effects last at most 3 s, so without looping the siren would be over by now.
    world.Seconds(3.0f);  // longer than the clip: it loops
    // The bad clip did not prevent the scene from being built. Its emitter simply has nothing to
    // play, which leaves the alarm as the only voice.
    ASSERT_EQ(audio.null()->voices().size(), 1u);
    EXPECT_EQ(audio.null()->voices()[0].emitter, "Alarm");
    // The alarm is 2 units from the listener, so the gain is 1 / 2.
    EXPECT_NEAR(audio.null()->voices()[0].mix.gain, 0.5f, 1e-5);
}

// No AudioSystem is added to this engine, so every way of playing must quietly do nothing. Game
// code can then run without sound and need not check for it first.
TEST(AudioWithoutSystem, EmittersAreSilentAndNeverPlaying) {
    test::TestWorld world;
    AudioSource& s = world.Create("Lonely").AddComponent<AudioSource>();
    s.clip = SoundEffectSynth::Tone("t", 440, 0.5f);
    s.Play();
    s.PlayOneShot(s.clip);
    AudioSource::PlayClipAtPoint(s.clip, {});
    world.Frames(2);
    EXPECT_FALSE(s.isPlaying());
}

}  // namespace
}  // namespace tf
