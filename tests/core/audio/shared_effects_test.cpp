// The shared effects player, the music and sound switch and the repeating action call-out,
// read back from the null backend's event log and the preference store.
#include <map>

#include <gtest/gtest.h>

#include "audio_game_fixture.h"
#include "core/action_sound_script.h"
#include "core/music_and_sound_pointer_button.h"
#include "core/preference_keys.h"
#include "core/sound_effects_helper.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_fixture.h"

namespace tf {
namespace {

// Builds effects helpers, switch buttons and call-out scripts on scene objects, triggers them, and
// judges the outcome by what the audio log recorded as started and what the preference store
// holds. Clips carry distinct names, so a test can filter the log by name to see which field an
// operation played. State carries over between the rounds of a loop, so looping tests that need a
// blank start clear the log or install a new store in each round. The last test does without the
// fixture and sends its clicks through the UI.
class SharedEffectsTest : public test::AudioGameTest {
protected:
    // A helper at (3, 0, 0) whose emitter is a child object "Helper/Voice".
    SoundEffectsHelper& Helper() {
        // The position is away from the origin so that a positional copy can be recognised by its
        // logged emitter, "point (3.00, 0.00, 0.00)". Tests that compare that text depend on this
        // value.
        SceneObject& o = world.Create("Helper");
        o.transform().SetPosition(Vec3(3, 0, 0));
        auto& h = o.AddComponent<SoundEffectsHelper>();
        h.audioSource = &Emitter("Voice", &o.transform());
        return h;
    }
    void Call(SoundEffectsHelper& h, const std::string& operation) {
        // Goes through the registry by name, so a missing or misnamed binding fails here even if
        // the C++ method itself works.
        const OperationInfo* op =
            TypeRegistry::Get().Find("SoundEffectsHelper")->FindOperation(operation);
        // A fatal assertion leaves only this helper, not the test that called it. The caller's own
        // check on the number of started voices then stops the test.
        ASSERT_NE(op, nullptr) << operation;
        op->Invoke(h, nullptr);
    }
};

TEST_F(SharedEffectsTest, MusicOnAddsAPositionalCopyOfEveryEffect) {
    struct Case {
        int music;  // -1: never set
        std::size_t voices;
    };
    // Only the value 1 adds the second voice. The 2 case shows that the music value is compared
    // with 1 and not merely tested for being non-zero.
    for (Case c : {Case{-1, 1}, Case{0, 1}, Case{1, 2}, Case{2, 1}}) {
        SCOPED_TRACE(c.music);
        // A new store per case keeps the previous value from leaking in; without it the "never
        // set" case would depend on its place in the list.
        PreferenceStore::Install(std::make_unique<PreferenceStore>());
        if (c.music >= 0) Write(pref::kMusic, c.music);
        SoundEffectsHelper& h = Helper();
        h.ButtonClick = Clip("click");
        log->ClearEvents();

        h.ButtonClickSoundEffect();

        const auto started = Started("click");
        // Fatal, because the lines below index the list. The order matters too: the helper's own
        // emitter comes first and the positional copy second.
        ASSERT_EQ(started.size(), c.voices);
        EXPECT_NE(started[0].emitter.find("Voice"), std::string::npos) << started[0].emitter;
        EXPECT_FLOAT_EQ(started[0].mix.gain, 1.0f);  // 2D emitter at full scale
        if (c.voices == 2) {
            EXPECT_EQ(started[1].emitter, "point (3.00, 0.00, 0.00)");
        }
        world.scene().Destroy(h.object());
        world.Frames(1);
    }
}

TEST_F(SharedEffectsTest, OneShotsOverlapEarlierOnes) {
    SoundEffectsHelper& h = Helper();
    h.RPGBlast = Clip("blast", 1.0f);
    h.RPGBlastEffect();
    world.Seconds(0.2f);
    // Comes 0.2 s after the first shot. Two voices mean the second call added one; a single voice
    // would mean it had replaced the first.
    h.RPGBlastEffect();
    EXPECT_EQ(log->voices().size(), 2u);
}

TEST_F(SharedEffectsTest, EachOperationPlaysItsOwnClipAndIsBoundByName) {
    const std::map<std::string, AudioClipPtr SoundEffectsHelper::*> table = {
        {"ButtonClickSoundEffect", &SoundEffectsHelper::ButtonClick},
        {"RPGBlastEffect", &SoundEffectsHelper::RPGBlast},
        {"PlayerDieSoundEffect", &SoundEffectsHelper::PlayerDieSound},
        {"VictorySound", &SoundEffectsHelper::Victory},
        {"ActionSoundEffect", &SoundEffectsHelper::ActionSound},
        {"DeadSound", &SoundEffectsHelper::Dead},
        {"ArrowReleaseSound", &SoundEffectsHelper::ArrowRelease},
        {"GameOverSound", &SoundEffectsHelper::GameOver},
        {"NoSound", &SoundEffectsHelper::No},
        {"ClickSoundEffect", &SoundEffectsHelper::ClickSound},
        {"EnemySound_WhatEffect", &SoundEffectsHelper::EnemySound_What},
    };
    SoundEffectsHelper& h = Helper();
    // All fields are filled before any call, each with a clip named after its operation. An
    // operation wired to the wrong field therefore starts a clip with the wrong name.
    for (const auto& [operation, field] : table) h.*field = Clip(operation);
    for (const auto& [operation, field] : table) {
        log->ClearEvents();
        Call(h, operation);
        const auto started = Started();
        ASSERT_EQ(started.size(), 1u) << operation;
        EXPECT_EQ(started[0].clip, operation);
    }
}

TEST_F(SharedEffectsTest, AbsentClipOrEmitterPlaysNothingAndDoesNotFail) {
    // With music on, two voices would be due, so the empty log below shows that a missing clip
    // silences both the emitter and the positional copy.
    Write(pref::kMusic, pref::kSwitchOn);
    SoundEffectsHelper& h = Helper();
    h.VictorySound();  // no clip authored
    EXPECT_TRUE(Started().empty());

    h.audioSource.reset();
    h.Victory = Clip("victory");
    h.VictorySound();  // only the positional copy is left
    ASSERT_EQ(Started().size(), 1u);
    EXPECT_EQ(Started()[0].emitter, "point (3.00, 0.00, 0.00)");
}

TEST_F(SharedEffectsTest, RandomCallOutsFollowTheirOdds) {
    SoundEffectsHelper& h = Helper();
    h.Attack = Clip("attack");
    h.EnemySpotted = Clip("spotted");
    h.Alright = Clip("alright");
    h.AsYouWish = Clip("as_you_wish");
    h.YesSir = Clip("yes_sir");
    h.Affirmative = Clip("affirmative");
    // The fixed seed makes the draws repeatable, so the tolerances below cannot fail by chance
    // from run to run.
    Random::InitState(7);
    const int n = 900;
    for (int i = 0; i < n; ++i) {
        h.PlayerAttackSounds();
        h.PlayerMovementSounds();
    }
    const double spotted = Started("spotted").size() / double(n);
    EXPECT_NEAR(spotted, 2.0 / 3.0, 0.05);
    // Exact, unlike the odds: each attack call plays one of its two clips, never none or both.
    // About 600 of the 900 are expected to be "spotted".
    EXPECT_EQ(Started("spotted").size() + Started("attack").size(), std::size_t(n));
    // Four equal shares of 900 are 225 each, and the 0.05 tolerance allows 45 either way.
    for (const char* clip : {"alright", "as_you_wish", "yes_sir", "affirmative"})
        EXPECT_NEAR(Started(clip).size() / double(n), 0.25, 0.05) << clip;
}

TEST_F(SharedEffectsTest, InstanceIsTheLastHelperCreatedAndClearsWithIt) {
    SoundEffectsHelper& first = Helper();
    EXPECT_EQ(SoundEffectsHelper::Instance.get(), &first);
    SoundEffectsHelper& second = Helper();
    EXPECT_EQ(SoundEffectsHelper::Instance.get(), &second);
    world.scene().Destroy(second.object());
    world.Frames(1);
    // Null even though the first helper still exists: destroying the latest one does not hand the
    // role back.
    EXPECT_EQ(SoundEffectsHelper::Instance.get(), nullptr);
}

// ---- The action call-out: after 5 s, then every 15 s.

TEST_F(SharedEffectsTest, ActionCallOutRepeatsWhileItsObjectExists) {
    SoundEffectsHelper& h = Helper();
    h.ActionSound = Clip("action", 0.1f);
    SceneObject& caller = world.Create("Caller");
    caller.AddComponent<ActionSoundScript>();

    // The checks sit 0.1 s either side of each due time: 4.9 and 5.1 s around the first call, 19.9
    // and 20.1 s around the second at 5 + 15 = 20 s.
    world.Seconds(4.9f, 0.05f);
    EXPECT_EQ(Started("action").size(), 0u);
    world.Seconds(0.2f, 0.05f);
    EXPECT_EQ(Started("action").size(), 1u);
    world.Seconds(14.8f, 0.05f);  // 19.9 s
    EXPECT_EQ(Started("action").size(), 1u);
    world.Seconds(0.2f, 0.05f);
    EXPECT_EQ(Started("action").size(), 2u);

    world.scene().Destroy(caller);
    // Runs from 20.1 to 40.1 s, past the call that would be due at 35 s. The helper is still
    // there, so the silence comes from the caller's removal.
    world.Seconds(20, 0.1f);
    EXPECT_EQ(Started("action").size(), 2u);
}

TEST_F(SharedEffectsTest, ActionCallOutWithoutAHelperIsSilent) {
    world.Create("Caller").AddComponent<ActionSoundScript>();
    // Runs past the first call at 5 s, so the script has had its chance to play.
    world.Seconds(6, 0.1f);
    EXPECT_TRUE(Started().empty());
}

// ---- The music and sound switch.

TEST_F(SharedEffectsTest, SwitchStoresTheOppositeOfWhatTheToggleShows) {
    struct Case {
        const char* object;
        bool shownOn;
        int stored;  // under the key named like the object
        bool shownAfter;
        const char* logged;
    };
    const Case cases[] = {
        {"Sound", true, pref::kSwitchOff, false, "On"},
        {"Sound", false, pref::kSwitchOn, true, "Off"},
        {"Music", true, pref::kSwitchOff, false, "On"},
        {"Music", false, pref::kSwitchOn, true, "Off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.object) + (c.shownOn ? " on" : " off"));
        PreferenceStore::Install(std::make_unique<PreferenceStore>());
        SceneObject& o = world.Create(c.object);
        auto& button = o.AddComponent<MusicAndSoundPointerButton>();
        auto& toggle = o.AddComponent<Toggle>();
        toggle.SetIsOnWithoutNotify(c.shownOn);
        LogCapture capture;

        // Calls the handler directly, so the change in the toggle comes from the button and not
        // from the toggle's own click handling.
        button.OnPointerClick(PointerEvent{});

        const PrefKey<int>& key = std::string(c.object) == "Sound" ? pref::kSound : pref::kMusic;
        // The keys are told apart by address, which works because key is a reference bound to one
        // of the two globals.
        const PrefKey<int>& other = &key == &pref::kSound ? pref::kMusic : pref::kSound;
        EXPECT_EQ(Read(key), c.stored);
        EXPECT_FALSE(Has(other));
        EXPECT_EQ(toggle.isOn, c.shownAfter);
        ASSERT_EQ(capture.lines().size(), 2u);
        EXPECT_EQ(capture.lines()[0], c.object);
        // The logged word is the state shown before the click: a toggle that was on logs "On" and
        // ends up off.
        EXPECT_EQ(capture.lines()[1], c.logged);
        world.scene().Destroy(o);
    }
}

TEST_F(SharedEffectsTest, SwitchOnAnyOtherObjectOnlyLogsItsName) {
    SceneObject& o = world.Create("Volume");
    auto& button = o.AddComponent<MusicAndSoundPointerButton>();
    auto& toggle = o.AddComponent<Toggle>();
    LogCapture capture;
    button.Click();
    EXPECT_FALSE(Has(pref::kSound));
    EXPECT_FALSE(Has(pref::kMusic));
    EXPECT_TRUE(toggle.isOn);
    EXPECT_EQ(capture.lines(), std::vector<std::string>{"Volume"});
}

TEST_F(SharedEffectsTest, SwitchWithoutAToggleFlipsTheStoredValue) {
    SceneObject& o = world.Create("Sound");
    auto& button = o.AddComponent<MusicAndSoundPointerButton>();
    button.Click();  // never set counts as on
    EXPECT_EQ(Read(pref::kSound), pref::kSwitchOff);
    // The second click reads back the off value stored by the first, so the pair covers both
    // directions.
    button.Click();
    EXPECT_EQ(Read(pref::kSound), pref::kSwitchOn);
}

}  // namespace
}  // namespace tf

namespace tf {
namespace {

// A real click through the UI: the switch placed ahead of the Toggle takes the click and the
// toggle flips exactly once.
TEST(SoundSwitchClickTest, ClickOnTheSoundToggleFlipsTheKeyAndTheToggleOnce) {
    test::AudioGameTypes types;
    test::UiWorld ui;
    PreferenceStore::Install(std::make_unique<PreferenceStore>());
    Canvas& canvas = ui.MakeCanvas();
    SceneObject& o = ui.Element("Sound", canvas, {10, 10}, {40, 40});
    o.AddComponent<MusicAndSoundPointerButton>();
    auto& toggle = o.AddComponent<Toggle>();
    ui.Frame();

    // Switch and toggle share this object, so two flips for one click would leave the toggle on
    // again. Off after this click and on after the next shows a single flip each time.
    ui.Click({30, 30});
    EXPECT_EQ(Read(pref::kSound), pref::kSwitchOff);
    EXPECT_FALSE(toggle.isOn);
    ui.Click({30, 30});
    EXPECT_EQ(Read(pref::kSound), pref::kSwitchOn);
    EXPECT_TRUE(toggle.isOn);
    // Removes the store this test installed, so that it does not outlive the test. The checks
    // above are non-fatal, so this line is reached even when one fails.
    PreferenceStore::Install(nullptr);
}

}  // namespace
}  // namespace tf
