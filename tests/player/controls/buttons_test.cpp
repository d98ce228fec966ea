// The button handlers: weapon switch requests and the reload sound's restore, the walk/run
// toggle, the settings button's faces and panel slide, the takedown button, restart, and the
// first mission's opening weapon switch.
#include "controls_fixture.h"
#include "core/preference_keys.h"
#include "platform/anim/clip_player.h"
#include "platform/core/log.h"
#include "player/character_audio_manager.h"
#include "player/state_manager.h"
#include "player/takedown.h"

namespace tf::test {
namespace {

using ButtonsTest = ControlsTest;

// Each press must raise its own flag and leave the other alone. A press doesn't lower its flag
// later, so both static flags are cleared at the top of each pass; without that, the first pass's
// NextWeapon would still be true when the second checks it as the other flag.
TEST_F(ButtonsTest, WeaponButtonsRaiseTheirRequestAndMuteTheReloadSoundForThreeSeconds) {
    struct Case {
        // The press is a member function called on a controller, while the flags are static, so
        // plain bool pointers reach them before a controller exists.
        void (ButtonController::*press)();
        bool* raised;
        bool* other;
    };
    const Case cases[] = {
        {&ButtonController::NextButton, &ButtonController::NextWeapon,
         &ButtonController::PrevWeapon},
        {&ButtonController::PreviousButton, &ButtonController::PrevWeapon,
         &ButtonController::NextWeapon},
    };
    CharacterAudioManager& audio = Audio();
    ButtonController& bc = Controller();
    for (const Case& c : cases) {
        ButtonController::NextWeapon = ButtonController::PrevWeapon = false;
        (bc.*c.press)();
        EXPECT_TRUE(*c.raised);
        EXPECT_FALSE(*c.other);
        EXPECT_FALSE(audio.ReloadSound);
        // The two waits add up to 3.1 s, so the checks fall 0.1 s, or six frames, on either side
        // of the three-second mark.
        Seconds(2.9f);
        EXPECT_FALSE(audio.ReloadSound);
        Seconds(0.2f);
        EXPECT_TRUE(audio.ReloadSound);
    }
}

// A second press neither cancels nor delays the restore already waiting. With presses at 0 s and 2
// s the restores come due at 3 s and 5 s, and the checks fall at 2.9 s, 3.1 s and 5.1 s.
TEST_F(ButtonsTest, TwoNextPressesTwoSecondsApartRestoreTheSoundThreeSecondsAfterTheFirst) {
    CharacterAudioManager& audio = Audio();
    ButtonController& bc = Controller();
    bc.NextButton();
    Seconds(2);
    bc.NextButton();
    Seconds(0.9f);  // 2.9 s after the first press
    EXPECT_FALSE(audio.ReloadSound);
    Seconds(0.2f);  // the first press's restore
    EXPECT_TRUE(audio.ReloadSound);
    Seconds(2);  // the second restore finds it on already
    EXPECT_TRUE(audio.ReloadSound);
    // By 5.1 s both restores have run, so no call of that name may be left waiting.
    EXPECT_FALSE(bc.IsScheduled("ReloadSound"));
}

// Audio() is not called here, so the press and the restore due at 3 s both have to cope with no
// audio manager. The wait runs past 3 s to take in the restore as well.
TEST_F(ButtonsTest, WeaponButtonsWorkWithoutCharacterAudio) {
    ButtonController& bc = Controller();
    bc.NextButton();
    Seconds(3.1f);
    EXPECT_TRUE(ButtonController::NextWeapon);
}

TEST_F(ButtonsTest, CreationResetsTheRequestsAndStoresTheZoomSlider) {
    // The flags are static and can be dirtied before a controller exists, so finding them false
    // afterwards shows that creation cleared them.
    ButtonController::NextWeapon = ButtonController::PrevWeapon = true;
    ButtonController::PickUpWeapon = true;
    ButtonController& bc = Controller();
    EXPECT_EQ(ButtonController::Instance.get(), &bc);
    EXPECT_FALSE(ButtonController::NextWeapon);
    EXPECT_FALSE(ButtonController::PrevWeapon);
    EXPECT_FALSE(ButtonController::PickUpWeapon);
    // The fixture puts its slider at 40 without raising the change event, so the stored 40 must
    // come from the controller's creation and not from a slider callback.
    EXPECT_FLOAT_EQ(Read(pref::kSniperSliderValue), 40);
    bc.PickUpWeaponButton();
    EXPECT_TRUE(ButtonController::PickUpWeapon);
}

TEST_F(ButtonsTest, WalkRunTogglesItsOwnStateTheHubAndTheFace) {
    // The hub sits on an inactive object and never steps, so only the button and this test write
    // its walk flag.
    StateManager& hub = Hub();
    ButtonController& bc = Controller();
    UiImage& face = *bc.WalkAndRunObj->GetComponent<UiImage>();
    // Every later expectation counts presses from this starting state, so the test stops if it
    // differs.
    ASSERT_TRUE(bc.Walk);

    bc.WalkOrRunButton();
    EXPECT_FALSE(bc.Walk);
    EXPECT_FALSE(hub.walk);
    // The face shows the mode the next press would bring: the walk picture while running, the run
    // picture while walking.
    EXPECT_EQ(face.sprite, bc.WalkTexture);

    bc.WalkOrRunButton();
    EXPECT_TRUE(bc.Walk);
    EXPECT_TRUE(hub.walk);
    EXPECT_EQ(face.sprite, bc.RunTexture);

    // Entering cover set the hub's walk behind the toggle's back: the next press writes what
    // the toggle says, here the value the hub already has.
    bc.WalkOrRunButton();
    // The third press left the toggle at false, and the hub is now forced to true. The fourth
    // press turns the toggle to true and copies it over. A button that inverted the hub's own
    // value would end at false here.
    hub.walk = true;
    bc.WalkOrRunButton();
    EXPECT_TRUE(hub.walk);
    EXPECT_TRUE(bc.Walk);
}

TEST_F(ButtonsTest, SettingsButtonHidesForASecondWhileThePanelSlidesEachWay) {
    ButtonController& bc = Controller();
    UiImage& face = *bc.SettingSliderButton->GetComponent<UiImage>();
    ClipPlayer& panel = *bc.SettingPanel->GetComponent<ClipPlayer>();
    RectTransform& panelRect = *bc.SettingPanel->GetComponent<RectTransform>();
    struct Step {
        const char* clip;
        std::string face;  // shown once the second is over
        float panelX;      // where the slide ends
    };
    // The order matters: the second step closes the panel that the first one opened, on the same
    // controller. The slide ends 440 units to the left when open and back at 0 when closed.
    const Step steps[] = {{"SettingOn", bc.ClickTexture, -440},
                          {"SettingOf", bc.DefaultTexture, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.clip);
        bc.SettingSlider();
        EXPECT_EQ(face.sprite, "");
        EXPECT_FLOAT_EQ(face.color.a, 0);
        EXPECT_TRUE(panel.IsPlaying(s.clip));
        // The checks at 0.95 s and 1.05 s bracket the second during which the face stays
        // transparent.
        Seconds(0.95f);
        EXPECT_FLOAT_EQ(face.color.a, 0);
        Seconds(0.1f);
        EXPECT_EQ(face.sprite, s.face);
        EXPECT_FLOAT_EQ(face.color.a, 1);
        EXPECT_NEAR(panelRect.anchoredPosition.x, s.panelX, 0.5f);
    }
}

// A takedown whose confirming ray starts one when the test says so; it shows its tools as the
// real one does and counts what the button asks of it.
class ScriptedTakedown : public Takedown {
public:
    // Only the tests set these two. A ray that succeeds does not set running, so InProgress stays
    // false and the next press is accepted, which the repeated presses of the first takedown test
    // rely on.
    bool starts = true, running = false;
    int rays = 0, refused = 0;
    std::vector<Ref<SceneObject>> controls;
    SceneObject *wire = nullptr, *knife = nullptr;

    bool InProgress() const override { return running; }
    bool HoldsMovementInput() const override { return false; }
    bool TurnsCamera() const override { return false; }
    void TurnCamera(Transform&) override {}
    bool PlayerToEnemyRaycast() override {
        ++rays;
        return starts;
    }
    // This only counts the request and restores no control, so a test can check that the button
    // asked but not that the joystick came back.
    void TapStartedNothing() override { ++refused; }
    const std::vector<Ref<SceneObject>>& ControlsHiddenDuringTakedown() const override {
        return controls;
    }
    // Switches the chosen tool on and leaves the other as it was; Press() turns both off
    // beforehand so that a leftover tool is not mistaken for the new choice.
    void ShowTakedownTool(bool withWire) override { (withWire ? wire : knife)->SetActive(true); }
};

class TakedownButtonTest : public ButtonsTest {
protected:
    TakedownButtonTest() {
        kill = &world.Create("Player").AddComponent<ScriptedTakedown>();
        joystick = &Element("Joystick");
        kill->wire = &Element("Wire", Vec2(0), Vec2(10), false);
        kill->knife = &Element("Knife", Vec2(0), Vec2(10), false);
        // The null entry stands for a control that is gone; the button has to step over it while
        // hiding the rest.
        kill->controls = {joystick, nullptr};
        // The tools and the control list are filled in before the takedown becomes current and the
        // controller is created.
        Takedown::Current = kill;
        bc = &Controller();
    }
    // Puts back everything a successful press changes, the takedown button included since it hides
    // itself, so each press is judged from the same start.
    void Press() {
        joystick->SetActive(true);
        kill->wire->SetActive(false);
        kill->knife->SetActive(false);
        bc->StealthKillObj->SetActive(true);
        bc->StealthKillButton();
    }
    ScriptedTakedown* kill = nullptr;
    SceneObject* joystick = nullptr;
    ButtonController* bc = nullptr;
};

TEST_F(TakedownButtonTest, StartsTheRayHidesControlsAndShowsTheChosenTool) {
    bool seen[3] = {false, false, false};
    // The kind is drawn at random, so the test presses until all three have turned up, at most 60
    // times. If the kinds are equally likely, the chance of missing one in 60 presses is about 3 ×
    // (2/3)^60, roughly 8 in 100 billion.
    for (int press = 0; press < 60 && !(seen[0] && seen[1] && seen[2]); ++press) {
        Press();
        const int kind = bc->RandomNumberFor_Stealth;
        // The kind indexes seen, so a value outside 0 to 2 must end the test before the write
        // below.
        ASSERT_GE(kind, 0);
        ASSERT_LE(kind, 2);
        seen[kind] = true;
        EXPECT_FALSE(joystick->activeSelf());
        // Kind 1 uses the wire; kinds 0 and 2 both use the knife.
        EXPECT_EQ(kill->wire->activeSelf(), kind == 1);
        EXPECT_EQ(kill->knife->activeSelf(), kind != 1);
        EXPECT_FALSE(bc->StealthKillObj->activeSelf());
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    EXPECT_EQ(kill->refused, 0);
}

TEST_F(TakedownButtonTest, ATapThatStartsNothingIsUndoneAndOneDuringATakedownIsIgnored) {
    kill->starts = false;
    Press();
    EXPECT_EQ(kill->rays, 1);
    EXPECT_EQ(kill->refused, 1) << "the takedown gives back what the tap hid";

    kill->running = true;
    const int kind = bc->RandomNumberFor_Stealth;
    // Ten presses make a redrawn kind hard to miss: with three equally likely kinds, the same one
    // would come up ten times running once in 59049.
    for (int press = 0; press < 10; ++press) {
        Press();
        EXPECT_TRUE(joystick->activeSelf());
        EXPECT_FALSE(kill->wire->activeSelf() || kill->knife->activeSelf());
        EXPECT_EQ(bc->RandomNumberFor_Stealth, kind) << "the running takedown keeps its kind";
    }
    // Still the one ray from the failed tap, so none of the ten presses during the takedown cast
    // another.
    EXPECT_EQ(kill->rays, 1);
}

// Takedown::Current is not set in this test. An accepted press would hide the button, so finding
// it active shows that the press was dropped.
TEST_F(ButtonsTest, TakedownButtonWithoutATakedownChangesNothing) {
    ButtonController& bc = Controller();
    bc.StealthKillButton();
    EXPECT_TRUE(bc.StealthKillObj->activeSelf());
}

TEST_F(ButtonsTest, RestartToASceneNotBuiltLogsAndTheSceneKeepsRunning) {
    ButtonController& bc = Controller();
    Scene* before = &world.scene();
    // Capturing starts before the press so that the message about the scene is caught whichever
    // frame it comes in.
    LogCapture log;
    bc.RestartButton();
    // Two frames pass so that a scene change put off to a later frame would show up as well.
    world.Frames(2);
    EXPECT_TRUE(log.Contains("LevelSelection"));
    EXPECT_EQ(&world.scene(), before);
    EXPECT_EQ(ButtonController::Instance.get(), &bc);
}

TEST_F(ButtonsTest, FirstMissionSwitchesToTheNextWeaponOneSecondAfterStart) {
    struct Case {
        int level;
        bool switches;
    };
    for (const Case c : {Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.level);
        // The level is stored before the controller is created, so it is in place whenever
        // start-up reads it. Level 1 must raise the request between 0.9 s and 1.1 s; level 2 must
        // leave it false.
        Write(pref::kLevelSelected, c.level);
        Controller();
        ButtonController::NextWeapon = false;
        Seconds(0.9f);
        EXPECT_FALSE(ButtonController::NextWeapon);
        Seconds(0.2f);
        EXPECT_EQ(ButtonController::NextWeapon, c.switches);
    }
}

}  // namespace
}  // namespace tf::test
