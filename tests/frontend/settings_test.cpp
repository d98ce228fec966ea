// The settings screen: each switch and slider writing its key, the restores at creation, the
// fixed difficulty, and the readers' view of damaged values (clamped, never NaN).
#include <limits>

#include "core/setting_ranges.h"
#include "frontend/select_difficulty.h"
#include "frontend/sensitivity_script.h"
#include "frontend/setting_script.h"
#include "frontend_fixture.h"
#include "platform/audio/audio_listener.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_event_binding.h"

namespace tf::test {
namespace {

// Builds the settings controls from bare objects instead of loading the menu scene, then presses
// toggles, moves sliders and reads the keys back. Both Create methods wire everything on an
// inactive host and activate it last, because the restore from the store runs at activation and
// needs its references by then. A key that should be restored must therefore be stored before
// Create. Sensitivity and difficulty are also read through the settings functions, which keep a
// damaged value inside its range.
class Settings : public FrontendTest {
protected:
    // The settings screen with all four toggles (authored off), the second fire button, the
    // listener and one background sound.
    SettingScript& Create() {
        SceneObject& host = Obj("Settings", nullptr, false);
        auto& s = host.AddComponent<SettingScript>();
        auto toggle = [&](const char* name, const char* op) {
            // A child of the inactive host, so the toggle wakes together with the script and not
            // before it.
            auto& t = Obj(name, &host.transform()).AddComponent<Toggle>();
            // Off before the restore, so restoring an "on" is a real change that raises the event,
            // while restoring an "off" raises none.
            t.isOn = false;
            // The event finds its target by component and method name, so a click takes the whole
            // path from toggle to key. The method name need not match the key: "TwoShoot" is
            // written by TwoShootFunc.
            t.onValueChanged.push_back({Ref<SceneObject>(&host), "SettingScript", op, ""});
            return Ref<Toggle>(&t);
        };
        s.SoundButton = toggle("Sound", "Sound");
        s.MusicButton = toggle("Music", "Music");
        s.AutoTargetButton = toggle("AutoTarget", "AutoTarget");
        s.TwoShoot = toggle("TwoShoot", "TwoShootFunc");
        fire = &Obj("Fire2");
        listener = &Obj("Camera").AddComponent<AudioListener>();
        engine = &Obj("EngineSound");
        s.FireButton = fire;
        // The script is handed the object, while the tests watch the AudioListener on it, which is
        // what switching the sound off disables.
        s.AudioListenerObject = &listener->object();
        s.BikeSound = engine;
        host.SetActive(true);
        return s;
    }
    SceneObject* fire = nullptr;
    SceneObject* engine = nullptr;
    AudioListener* listener = nullptr;
};

TEST_F(Settings, CreationSwitchesSoundAndMusicBackOn) {
    // For these two keys 1 means on and 2 means off, so both are stored as off here and creation
    // must overwrite them.
    Prefs::SetInt("Sound", 2);
    Prefs::SetInt("Music", 2);
    auto& s = Create();
    EXPECT_EQ(Prefs::GetInt("Sound"), 1);
    EXPECT_EQ(Prefs::GetInt("Music"), 1);
    EXPECT_TRUE(s.SoundButton->isOn);
    EXPECT_TRUE(s.MusicButton->isOn);
    EXPECT_TRUE(listener->enabled());
    EXPECT_TRUE(engine->activeSelf());
}

TEST_F(Settings, SoundAndMusicTogglesFlipTheirKeysTheListenerAndTheBackgroundAudio) {
    auto& s = Create();
    // Creation left both switches on, so the first press of each is the one that turns it off.
    s.SoundButton->OnPointerClick({});
    EXPECT_EQ(Prefs::GetInt("Sound"), 2);
    EXPECT_FALSE(listener->enabled());
    s.SoundButton->OnPointerClick({});
    EXPECT_EQ(Prefs::GetInt("Sound"), 1);
    EXPECT_TRUE(listener->enabled());
    s.MusicButton->OnPointerClick({});
    EXPECT_EQ(Prefs::GetInt("Music"), 2);
    EXPECT_FALSE(engine->activeSelf());
    s.MusicButton->OnPointerClick({});
    EXPECT_EQ(Prefs::GetInt("Music"), 1);
    EXPECT_TRUE(engine->activeSelf());
}

TEST_F(Settings, AutoTargetIsNormalisedAndItsRestoreEventIsAbsorbed) {
    Prefs::SetInt("AutoTarget", 5);
    auto& s = Create();
    // Unlike Sound, this key uses 0 and 1, and the stored 5 becomes 1. Switching the toggle on
    // raises its event; if `first` did not take that one, the key would flip straight back to 0.
    EXPECT_EQ(Prefs::GetInt("AutoTarget"), 1);
    EXPECT_TRUE(s.AutoTargetButton->isOn);
    EXPECT_FALSE(s.first);  // the restore raised the event, which `first` took
    s.AutoTargetButton->OnPointerClick({});
    EXPECT_EQ(Prefs::GetInt("AutoTarget"), 0);
    s.AutoTargetButton->OnPointerClick({});
    EXPECT_EQ(Prefs::GetInt("AutoTarget"), 1);
}

TEST_F(Settings, AutoTargetPressedEarlyAfterASilentRestoreDoesNotCount) {
    auto& s = Create();  // stored 0, toggle authored off: no event at creation
    EXPECT_TRUE(s.first);
    // With no restore event to take, `first` is still waiting and takes this press instead, so the
    // key stays 0.
    s.AutoTargetButton->OnPointerClick({});
    EXPECT_EQ(Prefs::GetInt("AutoTarget"), 0);
    world.Seconds(1.6f);  // past the window
    s.AutoTargetButton->OnPointerClick({});
    EXPECT_EQ(Prefs::GetInt("AutoTarget"), 1);
}

TEST_F(Settings, TheSecondFireButtonStartsHiddenAndEachPressFlipsIt) {
    auto& s = Create();
    EXPECT_FALSE(s.TwoShoot->isOn);
    EXPECT_FALSE(fire->activeSelf());
    s.TwoShoot->OnPointerClick({});
    // Here 2 means shown and 1 hidden, the reverse of Sound and Music, where 2 is off.
    EXPECT_EQ(Prefs::GetInt("TwoShoot"), 2);
    EXPECT_TRUE(fire->activeSelf());
    s.TwoShoot->OnPointerClick({});
    EXPECT_EQ(Prefs::GetInt("TwoShoot"), 1);
    EXPECT_FALSE(fire->activeSelf());
    s.FireButton.reset();  // absent: the key is still written
    s.TwoShootFunc();
    EXPECT_EQ(Prefs::GetInt("TwoShoot"), 2);
}

class Sensitivity : public FrontendTest {
protected:
    SensitivityScript& Create() {
        SceneObject& host = Obj("Sensitivity", nullptr, false);
        auto& s = host.AddComponent<SensitivityScript>();
        auto slider = [&](const char* name, const char* op, float lo, float hi, float authored) {
            auto& sl = Obj(name, &host.transform()).AddComponent<Slider>();
            sl.minValue = lo;
            sl.maxValue = hi;
            // Assigned directly and before the listener is attached, so the authored place is not
            // written to the store as if the player had chosen it.
            sl.value = authored;
            sl.onValueChanged.push_back({Ref<SceneObject>(&host), "SensitivityScript", op, ""});
            return Ref<Slider>(&sl);
        };
        s.AimObj = slider("Aim", "Aim_Sensitivity", settings::kAimMin, settings::kAimMax, 2);
        s.CamObj = slider("Cam", "Cam_Sensitivity", settings::kCamMin, settings::kCamMax, 1);
        host.SetActive(true);
        return s;
    }
};

TEST_F(Sensitivity, AFreshStoreGetsTheDefaultsAndTheSlidersKeepTheirPlaces) {
    auto& s = Create();
    EXPECT_EQ(Prefs::GetFloat("Aim"), 1.0f);
    EXPECT_EQ(Prefs::GetFloat("Cam"), 0.5f);
    // The default goes into the key only; the slider stays at its authored 2 until it is moved.
    EXPECT_EQ(s.AimObj->value, 2.0f);
    // SetValue raises the change event, which is what carries the new value into the key.
    s.AimObj->SetValue(2.5f);
    s.CamObj->SetValue(0.25f);
    EXPECT_EQ(Prefs::GetFloat("Aim"), 2.5f);
    EXPECT_EQ(Prefs::GetFloat("Cam"), 0.25f);
    EXPECT_EQ(settings::Aim(), 2.5f);  // what the look pads read
}

TEST_F(Sensitivity, StoredValuesAreShownAndDamagedOnesClamped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Two rules are at work. A finite value outside the range goes to the nearest end, so 50
    // becomes kAimMax, and both -3 and 1e-9 become kCamMin. NaN and infinity have no meaningful
    // nearest end and give the default.
    struct Case {
        float aim, cam, shownAim, shownCam;
    } cases[] = {
        {1.5f, 0.7f, 1.5f, 0.7f},
        {nan, 0.7f, settings::kAimDefault, 0.7f},
        {50, -3, settings::kAimMax, settings::kCamMin},
        {std::numeric_limits<float>::infinity(), 1e-9f, settings::kAimDefault, settings::kCamMin}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aim);
        Prefs::SetFloat("Aim", c.aim);
        Prefs::SetFloat("Cam", c.cam);
        // Each case needs a screen of its own, because stored values reach the sliders only when
        // the script is created.
        auto& s = Create();
        EXPECT_EQ(s.AimObj->value, c.shownAim);
        EXPECT_EQ(s.CamObj->value, c.shownCam);
        EXPECT_EQ(settings::Aim(), c.shownAim);
        EXPECT_EQ(settings::Cam(), c.shownCam);
        // The look pad turns by a finite amount whatever is stored.
        EXPECT_TRUE(std::isfinite(settings::Aim() * settings::Cam()));
    }
}

TEST_F(Settings, DifficultyReadsClampedAndTheFixedSelectorPicksTheFirstFlag) {
    // The levels run from 0 to 2, so 7 reads as 2 and -4 as 0, while the stored number itself is
    // left as it is.
    for (auto [stored, read] : {std::pair{7, 2}, {-4, 0}, {1, 1}}) {
        Prefs::SetInt("DifficultyLevel", stored);
        EXPECT_EQ(settings::Difficulty(), read) << stored;
    }
    // The flags are tried in the order Easy, Medium, Hard and the first one set wins: with Medium
    // and Hard set, 1 is written.
    struct Case {
        bool easy, medium, hard;
        int written;  // -1: nothing
    } cases[] = {{false, true, true, 1},
                 {true, true, true, 0},
                 {false, false, true, 2},
                 {false, false, false, -1}};
    for (const Case& c : cases) {
        // Clears the previous case's key; otherwise the last case, which writes nothing, would
        // still find the 2 of the one before it.
        Prefs::DeleteAll();
        SceneObject& o = Obj("Difficulty", nullptr, false);
        auto& d = o.AddComponent<SelectDifficulty>();
        d.Easy = c.easy;
        d.Medium = c.medium;
        d.Hard = c.hard;
        o.SetActive(true);
        // Gives the selector a frame to run before its key is read.
        world.Frames(1);
        // The -1 is the fallback for an absent key, and no level uses it, so it can stand for
        // "nothing written".
        EXPECT_EQ(Prefs::GetInt("DifficultyLevel", -1), c.written);
    }
}

}  // namespace
}  // namespace tf::test
