// The sound components as scenes author them: clips by name (generated effects), references to
// emitters, the named-effect records, and a bad clip name reported with its line.
#include <gtest/gtest.h>

#include "audio_game_fixture.h"
#include "core/preference_keys.h"
#include "core/sound_effects_helper.h"
#include "player/character_audio_manager.h"

namespace tf {
namespace {

using AudioContentTest = test::AudioGameTest;

TEST_F(AudioContentTest, AuthoredClipsAndEmittersResolveAndPlay) {
    const char* text = R"({"objects": [
      {"name": "Ears", "components": [{"type": "AudioListener"}]},
      {"name": "Effects", "components": [
         {"type": "AudioSource", "playOnAwake": false},
         {"type": "SoundEffectsHelper", "ButtonClick": "button_click", "Victory": "victory",
          "audioSource": ".:AudioSource"}]},
      {"name": "Player", "components": [
         {"type": "CharacterAudioManager", "effectsSource": "Fx:AudioSource",
          "effectsList": [{"name": "empty_gun", "clip": "empty_gun"},
                          {"name": "broken", "clip": "no_such_clip"}]}],
       "children": [{"name": "Fx", "components": [{"type": "AudioSource", "playOnAwake": false}]}]}
    ]})";
    auto scene = std::make_unique<Scene>("Sounds");
    std::vector<std::string> errors = test::BuildSceneText(*scene, text, "sounds.json");
    // The bad clip is the single error and does not stop the build, so the other components can
    // still be played below.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "sounds.json:10: unknown sound clip 'no_such_clip'");
    world.engine().SetSceneNow(std::move(scene));
    world.Frames(1);
    // Drops whatever the first frame logged, leaving only the sounds requested from here on.
    log->ClearEvents();

    // These effects stay silent unless the sound preference is on, so it is written before the
    // first request.
    Write(pref::kSound, pref::kSwitchOn);
    SoundEffectsHelper* helper = SoundEffectsHelper::Instance.get();
    ASSERT_NE(helper, nullptr);
    helper->ButtonClickSoundEffect();
    auto* audio = world.scene().FindComponent<CharacterAudioManager>();
    ASSERT_NE(audio, nullptr);
    audio->PlayEffect("empty_gun");
    audio->PlayEffect("broken");  // its clip is empty: nothing heard

    const auto started = Started();
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].clip, "button_click");
    EXPECT_EQ(started[1].clip, "empty_gun");
}

}  // namespace
}  // namespace tf
