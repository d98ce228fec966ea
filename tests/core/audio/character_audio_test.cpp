// The player's footsteps, foley, reload, shot and named effects, and the noise flag, driven
// tick by tick the way the hub drives them, read back from the null backend's event log.
#include <gtest/gtest.h>

#include "audio_game_fixture.h"
#include "core/preference_keys.h"
#include "player/character_audio_manager.h"
#include "player/state_manager.h"

namespace tf {
namespace {

using Kind = AudioEvent::Kind;

// Answers a chosen weapon in hand, which the weapon inventory does not expose yet.
class ArmedAudioManager : public CharacterAudioManager {
public:
    std::string weapon;
    std::string CurrentWeaponID() const override { return weapon; }
};

class CharacterAudioTest : public test::AudioGameTest {
protected:
    static constexpr float kStep = 0.1f;  // s per tick, run here and on the audio clock

    CharacterAudioTest() {
        Write(pref::kSound, pref::kSwitchOn);
        SceneObject& root = world.Create("Player");
        root.SetActive(false);
        hub = &root.AddComponent<StateManager>();
        hub->SetEnabled(false);  // the test drives the audio manager itself
        hub->myDelta = kStep;
        audio = &root.AddComponent<ArmedAudioManager>();
        Transform* t = &root.transform();
        audio->footStep1 = &Emitter("Step1", t);
        audio->footStep2 = &Emitter("Step2", t);
        audio->footStepClips = {Clip("step_a", 0.05f), Clip("step_b", 0.05f)};
        foley = &Emitter("Foley", t);
        foley->clip = Clip("foley", 1.0f);
        foley->loop = true;
        foley->volume = 0.8f;
        audio->runFoley = foley;
        audio->Reloading = &Emitter("Reload", t);
        audio->Reloading->clip = Clip("reload", 0.5f);
        audio->gunSounds = &Emitter("Gun", t);
        audio->gunSounds->clip = Clip("shot", 0.1f);
        audio->effectsSource = &Emitter("Effects", t);
        audio->effectsList = {{"empty_gun", Clip("click", 0.05f)},
                              {"pickup", Clip("pickup", 0.05f)},
                              {"empty_gun", Clip("second_click", 0.05f)}};
        audio->runThreshold = 0.25f;   // a step every 3rd tick
        audio->walkThreshold = 0.45f;  // a step every 5th tick
        root.SetActive(true);
        audio->Init();
    }

    void Ticks(int n) {
        for (int i = 0; i < n; ++i) {
            audio->Tick();
            world.Frames(1, kStep);
        }
    }
    std::size_t Steps() const {
        std::size_t n = 0;
        for (const AudioEvent& e : log->EventsOf(Kind::Started))
            if (e.clip.rfind("step_", 0) == 0) ++n;
        return n;
    }

    StateManager* hub = nullptr;
    ArmedAudioManager* audio = nullptr;
    AudioSource* foley = nullptr;
};

TEST_F(CharacterAudioTest, InitTakesTheFoleyVolumeAndPublishesItself) {
    EXPECT_FLOAT_EQ(audio->startingVolumeRun, 0.8f);
    EXPECT_FLOAT_EQ(foley->volume, 0.0f);
    EXPECT_EQ(CharacterAudioManager::Instance.get(), audio);
    EXPECT_EQ(CharacterAudioManager::st.get(), hub);
    EXPECT_EQ(audio->states.get(), hub);
    EXPECT_FALSE(CharacterAudioManager::RunningSound);
}

TEST_F(CharacterAudioTest, FootstepCadenceFollowsTheMode) {
    struct Case {
        const char* what;
        bool aiming, reloading;
        std::size_t stepsIn15Ticks;
    };
    const Case cases[] = {
        {"running, standing still included", false, false, 5},
        {"aiming", true, false, 3},
        {"reloading", false, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log->ClearEvents();
        audio->footStepTimer = 0;
        hub->aiming = c.aiming;
        hub->reloading = c.reloading;
        audio->OnlyOnce = false;
        Ticks(2);
        EXPECT_EQ(Steps(), 0u);
        Ticks(13);
        EXPECT_EQ(Steps(), c.stepsIn15Ticks);
    }
}

TEST_F(CharacterAudioTest, ConsecutiveStepsOverlapOnTheSecondEmitterAndSkipWhenBothSound) {
    audio->footStepClips = {Clip("step_long", 1.0f)};
    Ticks(9);  // steps due at ticks 3, 6 and 9
    const auto started = log->EventsOf(Kind::Started, "step_long");
    ASSERT_EQ(started.size(), 2u);
    EXPECT_NE(started[0].emitter.find("Step1"), std::string::npos);
    EXPECT_NE(started[1].emitter.find("Step2"), std::string::npos);
}

TEST_F(CharacterAudioTest, NoiseFlagAtAFootstepNeedsForwardOrRightInput) {
    struct Case {
        float h, v;
        bool heard;
    };
    const Case cases[] = {{1, 0, true},   {0, 0.2f, true},       {0.3f, -1, true}, {-1, 0, false},
                          {0, -1, false}, {-0.5f, -0.5f, false}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << ", " << c.v);
        log->ClearEvents();
        audio->footStepTimer = 0;
        hub->horizontal = c.h;
        hub->vertical = c.v;
        CharacterAudioManager::RunningSound = !c.heard;
        Ticks(3);
        EXPECT_EQ(Steps(), 1u);  // steps sound whatever the direction
        EXPECT_EQ(CharacterAudioManager::RunningSound, c.heard);
    }
}

TEST_F(CharacterAudioTest, WalkModeSilencesStepsAndTheNoiseFlag) {
    audio->footStepClips = {Clip("step_long", 1.0f)};
    hub->vertical = 1;
    Ticks(3);
    ASSERT_TRUE(CharacterAudioManager::RunningSound);
    ASSERT_TRUE(audio->footStep1->isPlaying());

    hub->walk = true;
    hub->reloading = true;  // the reload raises the flag, walk mode lowers it in the same tick
    Ticks(1);
    EXPECT_FALSE(CharacterAudioManager::RunningSound);
    EXPECT_FALSE(audio->footStep1->isPlaying());
    EXPECT_EQ(log->EventsOf(Kind::Started, "reload").size(), 1u);
    Ticks(20);
    EXPECT_EQ(log->EventsOf(Kind::Started, "step_long").size(), 1u);
    EXPECT_FLOAT_EQ(foley->volume, 0.0f);
}

TEST_F(CharacterAudioTest, FoleyVolumeFollowsTheInputInRunModeOnly) {
    struct Case {
        float h, v;
        bool aiming;
        int sound;
        float movement, volume;
    };
    const Case cases[] = {
        {0.5f, 0, false, pref::kSwitchOn, 0.5f, 0.4f},     // half deflection, half volume
        {0, -0.25f, false, pref::kSwitchOn, 0.25f, 0.2f},  // magnitude, whatever the direction
        {0.7f, 0.6f, false, pref::kSwitchOn, 1, 0.8f},     // clamped to full
        {1, 0, true, pref::kSwitchOn, 1, 0},               // aiming silences it
        {0.5f, 0, false, pref::kSwitchOff, 0.5f, 0.4f},    // followed with sound off too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << ", " << c.v);
        Write(pref::kSound, c.sound);
        hub->horizontal = c.h;
        hub->vertical = c.v;
        hub->aiming = c.aiming;
        Ticks(1);
        EXPECT_NEAR(foley->volume, c.volume, 1e-5f);
        EXPECT_NEAR(audio->characterMovement, c.movement, 1e-5f);
    }
}

TEST_F(CharacterAudioTest, ReloadSoundPlaysOncePerReloadAndNotForTheRocketLauncher) {
    hub->reloading = true;
    Ticks(10);
    EXPECT_EQ(log->EventsOf(Kind::Started, "reload").size(), 1u);
    EXPECT_FALSE(audio->OnlyOnce);

    // Re-armed by the next reload, but muted after a weapon button press.
    audio->OnlyOnce = true;
    audio->ReloadSound = false;
    Ticks(1);
    EXPECT_EQ(log->EventsOf(Kind::Started, "reload").size(), 1u);
    EXPECT_TRUE(audio->OnlyOnce);

    // The rocket launcher: no sound, but the noise flag is raised all the same.
    audio->ReloadSound = true;
    audio->weapon = "RPG";
    CharacterAudioManager::RunningSound = false;
    audio->Tick();
    EXPECT_EQ(log->EventsOf(Kind::Started, "reload").size(), 1u);
    EXPECT_TRUE(CharacterAudioManager::RunningSound);
    EXPECT_FALSE(audio->OnlyOnce);
}

TEST_F(CharacterAudioTest, ShotAndNamedEffects) {
    audio->PlayGunSound();
    audio->PlayEffect("empty_gun");  // the first entry of that name
    audio->PlayEffect("pickup");
    audio->PlayEffect("Empty_Gun");  // names match exactly
    const auto started = Started();
    ASSERT_EQ(started.size(), 3u);
    EXPECT_EQ(started[0].clip, "shot");
    EXPECT_EQ(started[1].clip, "click");
    EXPECT_EQ(started[2].clip, "pickup");
    EXPECT_EQ(audio->effectsSource->clip, nullptr);
}

TEST_F(CharacterAudioTest, NothingStartsUnlessSoundIsExactlyOne) {
    for (int sound : {-1, 0, pref::kSwitchOff, 3}) {
        SCOPED_TRACE(sound);
        PreferenceStore::Install(std::make_unique<PreferenceStore>());
        if (sound >= 0) Write(pref::kSound, sound);
        log->ClearEvents();
        audio->OnlyOnce = true;
        hub->reloading = false;
        hub->vertical = 1;
        Ticks(10);
        hub->reloading = true;
        Ticks(5);
        audio->PlayGunSound();
        audio->PlayEffect("empty_gun");
        audio->PlayFootStep();
        EXPECT_TRUE(Started().empty());
        EXPECT_FALSE(CharacterAudioManager::RunningSound);
        EXPECT_FALSE(audio->OnlyOnce);  // consumed even when silent
    }
}

}  // namespace
}  // namespace tf
