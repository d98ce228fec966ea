// The HUD template: it loads without problems, holds the named controls wired to the
// controller, fits a desktop and a wide phone screen, and its buttons work through real
// presses.
#include "controls_fixture.h"
#include "platform/anim/clip_player.h"
#include "platform/content/content_library.h"
#include "platform/input/virtual_input.h"
#include "platform/ui/button.h"
#include "platform/ui/touch_button.h"
#include "platform/ui/touch_joystick.h"
#include "platform/ui/touch_look_pad.h"
#include "platform/ui/ui_system.h"
#include "player/crosshair_manager.h"
#include "player/fire_button.h"
#include "player/platform_controller.h"

namespace tf::test {
namespace {

class HudTemplateTest : public ControlsTest {
protected:
    // Spawns a new HUD on each call and runs one frame, so start-up and layout are done before a
    // test reads rectangles or taps.
    SceneObject& Hud() {
        SceneObject& hud = world.Spawn("Hud");
        world.Frames(1, kFrame);
        return hud;
    }
    // A missing path records a failure and yields the HUD's root, so the test carries on with a
    // usable reference. Later failures on the same path may only follow from that first one.
    static SceneObject& At(SceneObject& hud, const char* path) {
        SceneObject* o =
            hud.transform().Find(path) ? &hud.transform().Find(path)->object() : nullptr;
        if (!o) ADD_FAILURE() << "no " << path;
        return o ? *o : hud;
    }
    // A press and release at the centre of an element.
    void Tap(SceneObject& o) {
        // The point is read once, before the press, so the release lands on the same spot even if
        // the press moves the element. A frame runs after each phase so that the press and the
        // release are handled separately.
        const Vec2 p = o.GetComponent<RectTransform>()->screenRect().center();
        Input::FeedTouch(3, Input::Phase::Down, p);
        world.Frames(1, kFrame);
        Input::FeedTouch(3, Input::Phase::Up, p);
        world.Frames(1, kFrame);
    }
};

TEST_F(HudTemplateTest, LoadsCleanlyWithTheNamedControlsWired) {
    std::vector<std::string> errors;
    ASSERT_NE(ContentLibrary::Get().Template("Hud", errors), nullptr);
    // A template can load and still report problems, so each message becomes a failure of its own.
    for (const auto& e : errors) ADD_FAILURE() << e;

    SceneObject& hud = Hud();
    auto* bc = hud.GetComponent<ButtonController>();
    ASSERT_NE(bc, nullptr);
    // These compare addresses, so each reference must point into this spawned HUD and not merely
    // at some object of the same name.
    EXPECT_EQ(bc->SettingSliderButton.get(), &At(hud, "SettingsButton"));
    EXPECT_EQ(bc->SettingPanel.get(), &At(hud, "SettingPanel"));
    EXPECT_EQ(bc->StealthKillObj.get(), &At(hud, "StealthKillButton"));
    // The face that changes is the icon inside the button, not the button's own object.
    EXPECT_EQ(bc->WalkAndRunObj.get(), &At(hud, "WalkRunButton/Icon"));
    EXPECT_EQ(bc->SniperSlider.get(), &At(hud, "SniperSlider"));
    EXPECT_EQ(At(hud, "SettingsButton").GetComponent<UiImage>()->sprite, bc->DefaultTexture);
    EXPECT_NE(bc->DefaultTexture, bc->ClickTexture);
    EXPECT_NE(bc->WalkTexture, bc->RunTexture);

    EXPECT_NE(At(hud, "Touchpad").GetComponent<TouchLookPad>(), nullptr);
    EXPECT_NE(At(hud, "SniperTouchPad").GetComponent<TouchLookPad>(), nullptr);
    auto* stick = At(hud, "Joystick").GetComponent<TouchJoystick>();
    ASSERT_NE(stick, nullptr);
    EXPECT_EQ(stick->horizontalAxis, "Horizontal");
    EXPECT_EQ(stick->verticalAxis, "Vertical");
    EXPECT_EQ(At(hud, "AimButton").GetComponent<TouchButton>()->buttonName, "Fire2");
    SceneObject& fire = At(hud, "FireButtonCanvas/FireButton");
    EXPECT_EQ(fire.GetComponent<TouchButton>()->buttonName, "Fire1");
    EXPECT_NE(fire.GetComponent<FireButton>(), nullptr);
    for (const char* p : {"NextWeaponButton", "PrevWeaponButton", "PickUpButton",
                          "SettingPanel/RestartButton", "WalkRunButton"})
        EXPECT_NE(At(hud, p).GetComponent<Button>(), nullptr) << p;

    // Hidden at start: the fire controls, the takedown, the scope's slider and pad, and the
    // pick-up prompt (shown by the pickups).
    for (const char* p : {"FireButtonCanvas", "StealthKillButton", "SniperSlider", "SniperTouchPad",
                          "PickUpButton"})
        EXPECT_FALSE(At(hud, p).activeSelf()) << p;
    // This asks for activeInHierarchy, which also fails if a parent is off; the hidden controls
    // above are checked by their own switch.
    for (const char* p : {"Joystick", "Touchpad", "AimButton", "Crosshair", "SettingsButton"})
        EXPECT_TRUE(At(hud, p).activeInHierarchy()) << p;

    auto* platform = hud.GetComponent<PlatformController>();
    ASSERT_NE(platform, nullptr);
    EXPECT_TRUE(PlatformController::MobileRef);
    EXPECT_FALSE(platform->MobileControles.empty());
    // PlatformController skips null entries without complaint, so a broken reference in the
    // template would go unnoticed unless it is looked for here.
    for (const auto& t : platform->MobileControles) EXPECT_NE(t.get(), nullptr);
    ASSERT_NE(CrosshairManager::GetInstance(), nullptr);
    EXPECT_NE(CrosshairManager::GetInstance()->activeCrosshair.get(), nullptr);
}

TEST_F(HudTemplateTest, EveryControlFitsTheScreenAndNoTwoOverlap) {
    // The screens differ in shape as well as size: about 1.78, 2.22 and 1.33 times as wide as
    // high.
    for (Vec2 screen : {Vec2(1280, 720), Vec2(2400, 1080), Vec2(1024, 768)}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        Input::SetScreenSize(screen);
        SceneObject& hud = Hud();
        // Controls that start hidden are switched on together, so the overlap check covers the
        // case where all of them show at once.
        for (const char* p :
             {"FireButtonCanvas", "StealthKillButton", "SniperSlider", "PickUpButton"})
            At(hud, p).SetActive(true);
        // The controls above were switched on after the last frame, so layout is run again before
        // their rectangles are read.
        UiSystem::LayoutScene(world.scene(), screen);
        const char* controls[] = {
            "Joystick",      "AimButton",         "FireButtonCanvas/FireButton",
            "WalkRunButton", "PrevWeaponButton",  "NextWeaponButton",
            "PickUpButton",  "StealthKillButton", "SniperSlider",
            "SettingsBack",  "Crosshair"};
        std::vector<UiRect> rects;
        for (const char* p : controls) {
            const UiRect r = At(hud, p).GetComponent<RectTransform>()->screenRect();
            EXPECT_GE(r.min.x, 0) << p;
            EXPECT_GE(r.min.y, 0) << p;
            EXPECT_LE(r.max.x, screen.x) << p;
            EXPECT_LE(r.max.y, screen.y) << p;
            // Each control is compared with those before it, so the 11 controls give 55 pairs,
            // each tested once. The rectangles are stored in the order of the names, which lets
            // the message look up controls[i].
            for (size_t i = 0; i < rects.size(); ++i) {
                const UiRect& o = rects[i];
                // Two rectangles are apart if one ends at or before the start of the other on
                // either axis. Shared edges are allowed: spans 0 to 100 and 100 to 200 do not
                // overlap.
                const bool apart = r.max.x <= o.min.x || o.max.x <= r.min.x || r.max.y <= o.min.y ||
                                   o.max.y <= r.min.y;
                EXPECT_TRUE(apart) << p << " overlaps " << controls[i];
            }
            rects.push_back(r);
        }
        // The settings panel waits just past the right edge.
        EXPECT_NEAR(At(hud, "SettingPanel").GetComponent<RectTransform>()->screenRect().min.x,
                    screen.x, 0.5f);
        // The old HUD has to be gone before the next screen size spawns another; the extra frame
        // lets the destruction take effect.
        world.scene().Destroy(hud);
        world.Frames(1, kFrame);
    }
}

TEST_F(HudTemplateTest, PressesReachTheControllerAndThePanelSlidesIntoView) {
    SceneObject& hud = Hud();
    Tap(At(hud, "NextWeaponButton"));
    EXPECT_TRUE(ButtonController::NextWeapon);
    Tap(At(hud, "PrevWeaponButton"));
    EXPECT_TRUE(ButtonController::PrevWeapon);

    // Tap() would not do here: GetButtonDown is true only in the frame of the press, and Tap()
    // runs a further frame for the release. The finger is therefore held while the axis name is
    // checked.
    Input::FeedTouch(4, Input::Phase::Down,
                     At(hud, "AimButton").GetComponent<RectTransform>()->screenRect().center());
    world.Frames(1, kFrame);
    EXPECT_TRUE(VirtualInput::GetButtonDown("Fire2"));
    Input::FeedTouch(4, Input::Phase::Up, Vec2(0));
    world.Frames(1, kFrame);

    Tap(At(hud, "SettingsButton"));
    // 70 frames are about 1.17 s, enough for the slide to end and for the button's hidden second
    // to pass.
    world.Frames(70, kFrame);
    const UiRect panel = At(hud, "SettingPanel").GetComponent<RectTransform>()->screenRect();
    // The panel must lie wholly inside the right half of the 1280-wide screen.
    EXPECT_LT(panel.max.x, 1280);
    EXPECT_GT(panel.min.x, 640);
    EXPECT_EQ(At(hud, "SettingsButton").GetComponent<UiImage>()->sprite,
              hud.GetComponent<ButtonController>()->ClickTexture);
}

}  // namespace
}  // namespace tf::test
