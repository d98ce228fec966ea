// The controls and display page: every control writes its key and its reader sees it at once,
// damaged stored values read clamped, a rebinding survives a restart, and a player bindings
// file that cannot be read falls back to the shipped keys and is kept when reset.
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "core/call_out_subtitle.h"
#include "core/setting_ranges.h"
#include "core/sound_effects_helper.h"
#include "frontend/controls_display_script.h"
#include "frontend/key_bindings_file.h"
#include "frontend_fixture.h"
#include "platform/core/screen.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "player/controls_and_display.h"
#include "player/crosshair.h"

namespace tf::test {
namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ControlsDisplay : public FrontendTest {
protected:
    // The bindings file's state is static and outlives the fixture, so it is cleared on both sides
    // of a test. Otherwise a rebinding or a broken flag from one test would show up in the next.
    ControlsDisplay() { KeyBindingsFile::ResetStatics(); }
    ~ControlsDisplay() override { KeyBindingsFile::ResetStatics(); }

    // The page with every control, built inactive and switched on like a scene's page.
    ControlsDisplayScript& Page() {
        SceneObject& host = Obj("Controls", nullptr, false);
        auto& p = host.AddComponent<ControlsDisplayScript>();
        // The string op is both the object's name and the handler the control calls by name on the
        // page script, so it must match a ControlsDisplayScript method exactly.
        auto toggle = [&](const char* op) {
            auto& t = Obj(op, &host.transform()).AddComponent<Toggle>();
            // Written straight to the field before a listener is attached, so building the toggle
            // reports no change to the page.
            t.isOn = false;
            t.onValueChanged.push_back({Ref<SceneObject>(&host), "ControlsDisplayScript", op, ""});
            return Ref<Toggle>(&t);
        };
        auto slider = [&](const char* op, float lo, float hi) {
            auto& s = Obj(op, &host.transform()).AddComponent<Slider>();
            s.minValue = lo;
            s.maxValue = hi;
            s.onValueChanged.push_back({Ref<SceneObject>(&host), "ControlsDisplayScript", op, ""});
            return Ref<Slider>(&s);
        };
        auto label = [&](const char* name) {
            return Ref<UiText>(&Obj(name, &host.transform()).AddComponent<UiText>());
        };
        p.InvertYToggle = toggle("InvertY");
        p.SubtitlesToggle = toggle("Subtitles");
        p.VsyncToggle = toggle("Vsync");
        p.FullscreenToggle = toggle("Fullscreen");
        // Both sliders span exactly the limits that the damaged-values test expects from the
        // readers: 0 to 0.95 and 0.75 to 1.2.
        p.DeadZoneSlider = slider("DeadZone", 0, 0.95f);
        p.UiScaleSlider = slider("UiScale", 0.75f, 1.2f);
        p.DeadZoneValue = label("DeadZoneValue");
        p.UiScaleValue = label("UiScaleValue");
        p.CrosshairLabel = label("CrosshairLabel");
        p.FpsCapLabel = label("FpsCapLabel");
        p.BindingsMessage = label("Message");
        // One label for each slot, in slot order, so BindingLabels[8] belongs to kSlots[8]. The
        // shared name "Key" does no harm because the labels are reached by index.
        for (std::size_t i = 0; i < KeyBindingsFile::kSlots.size(); ++i)
            p.BindingLabels.push_back(label("Key"));
        // Comes last because the page fills in its controls as it is switched on, and they must be
        // wired by then. Tests read label texts right after Page() without running a frame.
        host.SetActive(true);
        return p;
    }

    // The look: mouse moved up 10 pixels, read after one frame.
    float LookUp() {
        // The movement is the same on each call, so two readings differ only by the settings
        // changed between them. That is what lets a test expect exactly -up after inverting.
        Input::FeedMouseMove(Vec2(0, 10));
        world.Frames(1);
        return Input::GetAxis("Mouse Y");
    }
    // Takes the stick's physical deflection and returns what is left of it after the dead zone:
    // with a zone of 0.5, 0.4 gives 0 and 0.9 stays positive.
    float StickRight(float x) {
        Input::FeedGamepadAxis(GamepadAxis::LeftX, x);
        world.Frames(1);
        return Input::GetAxisRaw("Horizontal");
    }

    // The shipped file is the one in the test content, while the player's file lies in the
    // throwaway folder and is absent until a test or a rebinding writes it. The base class is
    // built first, so dir is ready here.
    std::string shipped = std::string(TENFOLD_TEST_CONTENT) + "/input/bindings.json";
    std::string user = dir.File("data/bindings.json");
};

TEST_F(ControlsDisplay, EachControlWritesItsKeyAndItsReaderSeesItAtOnce) {
    auto& page = Page();
    const float up = LookUp();
    // A zero reading would equal its own negative, and the inversion check below would then pass
    // without proving anything.
    ASSERT_GT(up, 0);

    page.InvertYToggle->OnPointerClick({});
    EXPECT_EQ(Prefs::GetInt("InvertY"), 1);
    EXPECT_FLOAT_EQ(LookUp(), -up);

    page.DeadZoneSlider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("StickDeadZone"), 0.5f);
    EXPECT_EQ(StickRight(0.4f), 0);  // inside the new dead zone
    EXPECT_GT(StickRight(0.9f), 0);
    EXPECT_EQ(page.DeadZoneValue->text, "0.50");

    SceneObject& canvasObj = Obj("Hud");
    auto& canvas = canvasObj.AddComponent<Canvas>();
    canvas.Layout(Vec2(1280, 720));
    // At this size the canvas scales by exactly 1, so the factor of 1.1 after the second layout
    // can come only from the player's scale.
    ASSERT_FLOAT_EQ(canvas.scaleFactor(), 1);
    page.UiScaleSlider->SetValue(1.1f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("UiScale"), 1.1f);
    canvas.Layout(Vec2(1280, 720));
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.1f);
    EXPECT_EQ(page.UiScaleValue->text, "110 %");

    // The toggle was built off, but the page restored it to on, since an absent Vsync value reads
    // as on. Switching it off is therefore a real change that reaches the handler.
    page.VsyncToggle->SetIsOn(false);
    page.FullscreenToggle->SetIsOn(true);
    page.NextFpsCap();  // no cap -> 30
    page.NextFpsCap();  // -> 60
    EXPECT_EQ(Prefs::GetInt("Vsync"), 0);
    EXPECT_EQ(Prefs::GetInt("Fullscreen"), 1);
    EXPECT_EQ(Prefs::GetInt("FpsCap"), 60);
    // The fields stand in the order fullscreen, vsync, frame cap, so this is fullscreen without
    // vsync at 60.
    EXPECT_EQ(Screen::displayMode(), (DisplayMode{true, false, 60}));
    EXPECT_EQ(page.FpsCapLabel->text, "60 fps");
    page.NextFpsCap();
    page.NextFpsCap();  // 120 -> back to no cap
    EXPECT_EQ(Screen::displayMode().fpsCap, 0);
    EXPECT_EQ(page.FpsCapLabel->text, "No cap");
}

TEST_F(ControlsDisplay, TheCrosshairColourReachesTheLiveCrosshairKeepingItsOpacity) {
    SceneObject& group = Obj("Crosshair");
    auto& image = Obj("Up", &group.transform()).AddComponent<UiImage>();
    // An opacity other than 1 shows whether recolouring keeps the alpha; a plain copy of a palette
    // colour could overwrite it.
    image.color = {1, 1, 1, 0.9f};
    auto& crosshair = group.AddComponent<Crosshair>();
    crosshair.parts.push_back({Ref<UiImage>(&image), Vec2(0, 1)});
    Prefs::SetInt("CrosshairColour", 2);  // red, stored before the mission started
    // The crosshair takes up the stored colour within its first frame, before a controls page
    // exists.
    world.Frames(1);
    const Color red = settings::kCrosshairColours[2].color;
    EXPECT_EQ(image.color, (Color{red.r, red.g, red.b, 0.9f}));

    auto& page = Page();
    EXPECT_EQ(page.CrosshairLabel->text, "Red");
    page.NextCrosshairColour();
    const Color yellow = settings::kCrosshairColours[3].color;
    EXPECT_EQ(Prefs::GetInt("CrosshairColour"), 3);
    // No frame runs between the press and this check: the page recolours the live crosshair within
    // the call.
    EXPECT_EQ(image.color, (Color{yellow.r, yellow.g, yellow.b, 0.9f}));
    // From index 3, size - 3 steps land one past the last entry, which wraps to 0. With six
    // colours that is 3, 4, 5, 0.
    for (std::size_t i = 0; i < settings::kCrosshairColours.size() - 3; ++i)
        page.NextCrosshairColour();
    EXPECT_EQ(Prefs::GetInt("CrosshairColour"), 0);  // wrapped round to white
}

TEST_F(ControlsDisplay, SubtitlesShowACallOutsWordsOnlyWhileOnAndHideThemAgain) {
    SceneObject& lineObj = Obj("CallOutSubtitle");
    auto& text = lineObj.AddComponent<UiText>();
    lineObj.AddComponent<CallOutSubtitle>();
    auto& helper = Obj("Sounds").AddComponent<SoundEffectsHelper>();
    auto& page = Page();

    helper.CallOut(nullptr, "Enemy spotted!");
    EXPECT_FALSE(text.enabled());  // subtitles off

    page.SubtitlesToggle->OnPointerClick({});
    EXPECT_EQ(Prefs::GetInt("Subtitles"), 1);
    helper.PlayerAttackSounds();  // "Attack!" or "Enemy spotted!", with no clip authored
    EXPECT_TRUE(text.enabled());
    EXPECT_TRUE(text.text == "Attack!" || text.text == "Enemy spotted!") << text.text;
    // A tenth of a second beyond the display time, so the check does not depend on the exact frame
    // in which the line is hidden.
    world.Seconds(CallOutSubtitle::kSeconds + 0.1f);
    EXPECT_FALSE(text.enabled());
}

TEST_F(ControlsDisplay, DamagedStoredValuesReadClampedAndShowClamped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each row stores a raw value under its key and calls the reader through a function pointer.
    // Finite values go to the nearer limit, but NaN and infinity give the default instead: 0.2 for
    // the dead zone and 1 for the scale, not its upper limit of 1.2.
    struct FloatCase {
        const char* key;
        float stored;
        float (*read)();
        float expected;
    } floats[] = {
        {"StickDeadZone", -1, settings::StickDeadZone, 0},
        {"StickDeadZone", 5, settings::StickDeadZone, 0.95f},
        {"StickDeadZone", nan, settings::StickDeadZone, 0.2f},
        {"UiScale", 0, settings::UiScale, 0.75f},
        {"UiScale", 9, settings::UiScale, 1.2f},
        {"UiScale", std::numeric_limits<float>::infinity(), settings::UiScale, 1},
    };
    for (const auto& c : floats) {
        Prefs::SetFloat(c.key, c.stored);
        EXPECT_FLOAT_EQ(c.read(), c.expected) << c.key << " stored " << c.stored;
    }
    // For the frame cap, 0 means no cap and is kept apart from the range 30 to 240: 7 rises to 30,
    // while -5 becomes 0. The colour index is held between 0 and 5.
    struct IntCase {
        const char* key;
        int stored;
        int (*read)();
        int expected;
    } ints[] = {
        {"CrosshairColour", 99, settings::CrosshairColourIndex, 5},
        {"CrosshairColour", -3, settings::CrosshairColourIndex, 0},
        {"FpsCap", 7, settings::FpsCap, 30},
        {"FpsCap", -5, settings::FpsCap, 0},
        {"FpsCap", 100000, settings::FpsCap, 240},
    };
    for (const auto& c : ints) {
        Prefs::SetInt(c.key, c.stored);
        EXPECT_EQ(c.read(), c.expected) << c.key << " stored " << c.stored;
    }
    // A string where an int belongs reads as absent: vsync stays on.
    Prefs::SetString("Vsync", "off");
    EXPECT_TRUE(settings::Vsync());

    Prefs::SetFloat("StickDeadZone", -1);
    Prefs::SetFloat("UiScale", 40);
    auto& page = Page();  // restored without writing anything back
    // The slider holds 1.2 while the store still holds 40. If restoring the slider raised its
    // change handler, the clamped value would be written over the stored one here.
    EXPECT_FLOAT_EQ(Prefs::GetFloat("UiScale"), 40);
    EXPECT_FLOAT_EQ(page.UiScaleSlider->value, 1.2f);
    EXPECT_EQ(page.DeadZoneValue->text, "0.00");
    // Pushes the stored settings into the input and canvas statics. They must arrive clamped there
    // too, although the store still holds -1 and 40.
    ApplyControlsAndDisplay();
    EXPECT_FLOAT_EQ(Input::stickDeadZone(), 0);
    EXPECT_FLOAT_EQ(Canvas::userScale(), 1.2f);
}

TEST_F(ControlsDisplay, ARebindingIsWrittenAtOnceAndReadBackAfterARestart) {
    std::vector<std::string> errors;
    // There is no player file yet, and that counts as a successful load. The streamed
    // errors.front() is evaluated only when the assertion fails, so an empty list is not touched
    // on success.
    ASSERT_TRUE(KeyBindingsFile::Load(shipped, user, errors)) << errors.front();
    auto& page = Page();
    constexpr int kCrouch = 8;
    // The tests address slots by number, so a reordered kSlots stops here instead of failing later
    // with a puzzling label.
    ASSERT_EQ(KeyBindingsFile::kSlots[kCrouch].action, "Crouch");
    EXPECT_EQ(page.BindingLabels[kCrouch]->text, "C / GamepadB");

    page.Rebind(kCrouch);
    EXPECT_EQ(page.BindingLabels[kCrouch]->text, "press a key...");
    Input::FeedMouseButton(0, true);  // the left button presses the page; never the new key
    world.Frames(1);
    Input::FeedKey("LeftShift", true);
    world.Frames(1);
    Input::FeedKey("LeftShift", false);
    // -1 means that no slot is waiting. The key press ended the wait, so later keys are ordinary
    // input again.
    EXPECT_EQ(page.waitingSlot, -1);
    // Only the keyboard half changes: C gives way to LeftShift and GamepadB stays.
    EXPECT_EQ(page.BindingLabels[kCrouch]->text, "LeftShift / GamepadB");
    page.Rebind(kCrouch);
    Input::FeedKey("GamepadY", true);  // a pad button replaces the pad button only
    world.Frames(1);
    EXPECT_EQ(page.BindingLabels[kCrouch]->text, "LeftShift / GamepadY");
    // Nothing in the test creates this file, so its presence shows that the rebinding itself saved
    // it.
    ASSERT_TRUE(std::filesystem::exists(user));
    EXPECT_EQ(Slurp(user).find("Fire1"), std::string::npos) << "only changed entries are written";

    // A restart: everything reset, the files read again the way the game starts.
    Input::ResetStatics();
    // With the input and bindings statics both cleared, the keys checked below can come only from
    // the two files.
    KeyBindingsFile::ResetStatics();
    errors.clear();
    ASSERT_TRUE(KeyBindingsFile::Load(shipped, user, errors)) << errors.front();
    Input::FeedKey("LeftShift", true);
    world.Frames(1);
    // Checks the live input as well as the description, so a binding that is merely displayed
    // would not pass.
    EXPECT_TRUE(Input::GetButton("Crouch"));
    EXPECT_EQ(KeyBindingsFile::Describe(kCrouch), "LeftShift / GamepadY");
    // Slot 4 was never rebound and is not in the player's file, so it keeps all its shipped keys:
    // the player's entries are laid over the shipped ones.
    EXPECT_EQ(KeyBindingsFile::Describe(4), "Mouse0 / LeftControl / GamepadRightShoulder");

    page.ResetBindings();  // the shipped keys again, in the file too
    EXPECT_EQ(KeyBindingsFile::Describe(kCrouch), "C / GamepadB");
    Input::ResetStatics();
    errors.clear();
    ASSERT_TRUE(KeyBindingsFile::Load(shipped, user, errors));
    EXPECT_EQ(KeyBindingsFile::Describe(kCrouch), "C / GamepadB");
}

TEST_F(ControlsDisplay, ABrokenBindingsFileFallsBackToTheShippedKeysAndIsKeptWhenReset) {
    // An output stream does not create folders. Without this the write below would fail silently,
    // and Load would find no player file instead of a broken one.
    std::filesystem::create_directories(dir.File("data"));
    // Well-formed JSON with a misspelt action name. One unknown name is enough to reject the whole
    // file.
    const std::string broken = R"({"axes": {"Crouhc": {"positive": ["X"]}}})";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before Load reads it.
    std::ofstream(user) << broken;
    std::vector<std::string> errors;
    EXPECT_FALSE(KeyBindingsFile::Load(shipped, user, errors));
    EXPECT_TRUE(KeyBindingsFile::broken());
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("the shipped bindings apply"), std::string::npos);
    EXPECT_EQ(KeyBindingsFile::Describe(8), "C / GamepadB");

    auto& page = Page();
    EXPECT_NE(page.BindingsMessage->text.find("could not be read"), std::string::npos);
    page.Rebind(8);  // refused until reset: the broken file is never overwritten
    EXPECT_EQ(page.waitingSlot, -1);
    EXPECT_EQ(Slurp(user), broken);

    page.ResetBindings();
    EXPECT_FALSE(KeyBindingsFile::broken());
    // The reset moves the unreadable text aside unchanged under a numbered name, so the player can
    // still recover it.
    EXPECT_EQ(Slurp(user + ".broken-1"), broken);
    errors.clear();
    EXPECT_TRUE(KeyBindingsFile::Load(shipped, user, errors)) << errors.front();

    // Broken again: the earlier set-aside file stays as it was.
    std::ofstream(user) << "{ not json";
    errors.clear();
    // The result is left unchecked; this load is needed to mark the file as broken again, so that
    // the next reset sets it aside.
    KeyBindingsFile::Load(shipped, user, errors);
    page.ResetBindings();
    EXPECT_EQ(Slurp(user + ".broken-1"), broken);
    // The name ending in 1 is taken, so the second broken file gets 2.
    EXPECT_EQ(Slurp(user + ".broken-2"), "{ not json");
}

}  // namespace
}  // namespace tf::test
