/*
 * Builds a headless world where sounds are logged instead of heard. Type registration comes first
 * because the types member is declared ahead of the world. Tests then create emitters and tones,
 * run frames and read the log through Started.
 */
#include "audio_game_fixture.h"

#include "core/register_audio_game_types.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/register_types.h"
#include "platform/audio/sound_effect_synth.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/register_types.h"
#include "player/register_types.h"

namespace tf::test {

AudioGameTypes::AudioGameTypes() {
    RegisterAudioTypes();
    RegisterUiTypes();
    RegisterPlayerTypes();
    RegisterAudioGameTypes();
}

AudioGameTest::AudioGameTest() {
    PreferenceStore::Install(std::make_unique<PreferenceStore>());
    // The engine owns the audio system, so this pointer is borrowed and must not outlive the
    // world.
    log = world.engine().AddSystem(std::make_unique<AudioSystem>()).null();
    world.Create("Ears").AddComponent<AudioListener>();
}

AudioGameTest::~AudioGameTest() { PreferenceStore::Install(nullptr); }

AudioSource& AudioGameTest::Emitter(const std::string& name, Transform* parent) {
    auto& source = world.Create(name, parent).AddComponent<AudioSource>();
    // Without this the emitter could start by itself and add an unrequested event to the log.
    source.playOnAwake = false;
    return source;
}

AudioClipPtr AudioGameTest::Clip(const std::string& name, float seconds) {
    return SoundEffectSynth::Tone(name, 440, seconds);
}

std::vector<AudioEvent> AudioGameTest::Started(const std::string& clip) const {
    return log->EventsOf(AudioEvent::Kind::Started, clip);
}

}  // namespace tf::test
