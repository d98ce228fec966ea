// Touch input: the aim toggle and its settling, the scope view it opens, the fire input, and
// the takedown's hold on movement.
#include "combat/stealth_kill.h"
#include "input_fixture.h"
#include "platform/input/input.h"
#include "platform/input/virtual_input.h"
#include "platform/ui/touch_look_pad.h"
#include "player/fire_button.h"

namespace tf::test {
namespace {

class AimToggleTest : public InputTest {};

// A mission's briefing hides the HUD before its platform switch was created: the switch is
// created when the HUD shows, after the input mapping and the rig took the (still unset) flag.
TEST_F(AimToggleTest, AHudFirstShownAfterThePlayerStartedStillHandsOverTheTouchControls) {
    Floor();
    Rig rig = MakeRig();
    SceneObject& hud = world.Create("Hud");
    hud.SetActive(false);
    hud.AddComponent<PlatformController>().Mobile = true;
    Player p = MakePlayer(false);
    Steps(2);
    ASSERT_FALSE(p.input->Mobile);
    hud.SetActive(true);  // the briefing closes
    EXPECT_TRUE(p.input->Mobile);
    EXPECT_TRUE(rig.look->Mobile);
    Tap("Fire2");
    Steps(1);
    EXPECT_TRUE(InputHandler::Aim) << "the on-screen aim button now aims";
}

TEST_F(AimToggleTest, PressWhileSettlingIsIgnored) {
    Floor();
    SceneObject& canvas = world.Create("FireButtonCanvas");
    Player p = MakePlayer(true, [&](InputHandler& in) { in.FireButtonCanvas = &canvas; });
    Steps(1);
    EXPECT_FALSE(canvas.activeSelf()) << "the fire controls are hidden at start";

    // Frames of 0.025 s: each runs one physics step; the second press comes 0.05 s later.
    Tap("Fire2");
    world.Frames(1, 0.025f);
    EXPECT_TRUE(InputHandler::Aim);
    EXPECT_FALSE(p.input->AimProb);
    EXPECT_TRUE(TouchLookPad::aiming);
    EXPECT_EQ(InputHandler::mouse2, 1);
    EXPECT_TRUE(canvas.activeSelf());

    world.Frames(1, 0.025f);
    Tap("Fire2");
    world.Frames(1, 0.025f);
    EXPECT_TRUE(InputHandler::Aim) << "the second press, 0.05 s after the first, is ignored";

    world.Frames(2, 0.025f);  // 0.125 s after the first press: settled
    EXPECT_TRUE(p.input->AimProb);
    world.Frames(1, 0.025f);
    EXPECT_TRUE(p.hub->aiming) << "on the ground with the toggle on";

    Tap("Fire2");
    world.Frames(1, 0.025f);
    EXPECT_FALSE(InputHandler::Aim);
    EXPECT_TRUE(p.input->AimProb) << "off, settling";
    EXPECT_FALSE(TouchLookPad::aiming);
    EXPECT_EQ(InputHandler::mouse2, 0);
    EXPECT_FALSE(canvas.activeSelf());
    world.Frames(5, 0.025f);
    EXPECT_FALSE(p.input->AimProb);
    EXPECT_FALSE(p.hub->aiming);
}

TEST_F(AimToggleTest, PressInAFrameWithoutPhysicsStepIsKept) {
    Player p = MakePlayer(true);
    Steps(1);
    // A 0.01 s frame after a whole step leaves the accumulator short of the next step.
    Tap("Fire2");
    world.Frames(1, 0.01f);
    EXPECT_FALSE(InputHandler::Aim) << "no physics step ran yet";
    world.Frames(1, 0.01f);
    EXPECT_TRUE(InputHandler::Aim) << "the next step takes the press of the frame before";
    world.Frames(12, 0.01f);
    EXPECT_TRUE(InputHandler::Aim) << "and takes it once";
    EXPECT_TRUE(p.input->AimProb);
}

// Touch toggles the aim with the on-screen button; the mouse holds it with the right button.
class SniperScopeTest : public InputTest, public ::testing::WithParamInterface<bool> {
protected:
    ~SniperScopeTest() override { Input::FeedMouseButton(1, false); }
    void AimOn() { GetParam() ? Tap("Fire2") : Input::FeedMouseButton(1, true); }
    void AimOff() { GetParam() ? Tap("Fire2") : Input::FeedMouseButton(1, false); }
};

TEST_P(SniperScopeTest, OpensAfterAimOnAndClosesAtOnce) {
    Rig rig = MakeRig();
    SceneObject& pad = world.Create("SniperTouchPad");
    SceneObject& image = world.Create("Scope");
    SceneObject& scopeCam = world.Create("ScopeCamera");
    SceneObject& slider = world.Create("Slider");
    SceneObject& hud1 = world.Create("Hud1");
    SceneObject& hud2 = world.Create("Hud2");
    auto& scopeCamera = scopeCam.AddComponent<Camera>();
    scopeCamera.fieldOfView = 20;
    for (SceneObject* o : {&pad, &image, &scopeCam, &slider}) o->SetActive(false);

    Player p = MakePlayer(GetParam(), [&](InputHandler& in) {
        InputHandler::SniperValues& sv = in.sniperValues;
        sv.SniperTouchPad = &pad;
        sv.SniperScopeImage = &image;
        sv.SniperCameraObj = &scopeCam;
        sv.MainCameraObj = rig.cameraObj;
        sv.SniperSlider = &slider;
        sv.ScopeHideList = {&hud1, nullptr, &hud2};  // an empty entry is skipped
    });
    p.weapons->Weapons.resize(1);
    p.weapons->Weapons[0].weaponID = "Sniper";
    p.weapons->currentWeapon = &p.weapons->Weapons[0];
    Steps(1);

    const auto scoped = [&](bool on) {
        for (SceneObject* o : {&pad, &image, &scopeCam, &slider}) EXPECT_EQ(o->activeSelf(), on);
        for (SceneObject* o : {rig.cameraObj, &hud1, &hud2}) EXPECT_EQ(o->activeSelf(), !on);
        EXPECT_EQ(rig.shake->enabled(), !on);
    };
    AimOn();
    Steps(1);
    ASSERT_TRUE(p.input->IsScheduled("SniperOn"));
    Steps(12);  // 0.24 s after the toggle
    scoped(false);
    Steps(4);  // 0.32 s
    scoped(true);
    Steps(10);
    EXPECT_EQ(scopeCamera.fieldOfView, 20)
        << "with the main camera off, the aim zoom does not take over the scope camera";

    AimOff();
    Steps(1);
    scoped(false);
}

INSTANTIATE_TEST_SUITE_P(Platforms, SniperScopeTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Touch" : "Mouse"; });

TEST_F(AimToggleTest, FireInput) {
    struct Case {
        bool tapFire1, buttonHeld, reloadWait;
        float mouse1;
    };
    const Case cases[] = {
        {true, false, false, 1},  // the virtual button went down this frame
        {false, true, false, 1},  // the on-screen button is held
        {false, true, true, 0},   // held while the shooting waits for a reload
        {true, true, true, 1},    // a fresh press still counts during the wait
        {false, false, false, 0},
    };
    Player p = MakePlayer(true);
    Steps(1);
    for (const Case& c : cases) {
        FireButton::Fire = c.buttonHeld;
        HandleShooting::ReloadWait = c.reloadWait;
        if (c.tapFire1) Tap("Fire1");
        Steps(1);
        EXPECT_EQ(p.input->mouse1, c.mouse1)
            << "tap " << c.tapFire1 << " held " << c.buttonHeld << " wait " << c.reloadWait;
    }
}

// With the mouse, a click let go before the frame that reads it still fires once, and only once.
TEST_F(AimToggleTest, AClickShorterThanAFrameFiresOnce) {
    Player p = MakePlayer(false);
    Steps(1);
    Input::FeedMouseButton(0, true);
    Input::FeedMouseButton(0, false);
    Steps(1);
    EXPECT_EQ(p.input->mouse1, 1);
    Steps(1);
    EXPECT_EQ(p.input->mouse1, 0);
}

// Both platforms: the takedown drives the player itself and may be started from the keyboard.
class TakedownTest : public InputTest, public ::testing::WithParamInterface<bool> {
protected:
    static void Stick(float value) {
        VirtualInput::SetAxis("Horizontal", value);
        VirtualInput::SetAxis("Vertical", value);
        Input::SetAxis("Horizontal", value);
        Input::SetAxis("Vertical", value);
    }
};

TEST_P(TakedownTest, HoldsMovement) {
    Player p = MakePlayer(GetParam());
    auto& takedown = world.Create("Takedown").AddComponent<StealthKill>();
    Stick(0.5f);
    Steps(1);
    EXPECT_FLOAT_EQ(p.hub->vertical, 0.5f);

    takedown.EnemyPosition = &world.Create("EnemyBack");  // a takedown runs on a victim
    takedown.Stealthkill = true;
    Stick(1);
    Steps(1);
    EXPECT_FLOAT_EQ(p.input->horizontal, 0.5f) << "walking up: the input keeps its values";
    EXPECT_FLOAT_EQ(p.input->vertical, 0.5f);

    takedown.InputHandling = true;
    Steps(1);
    EXPECT_EQ(p.input->horizontal, 0);
    EXPECT_EQ(p.hub->horizontal, 0);
    EXPECT_EQ(p.hub->vertical, 0);

    takedown.Stealthkill = false;
    Steps(1);
    EXPECT_FLOAT_EQ(p.hub->vertical, 1) << "the stick is read again once the takedown ends";
}

INSTANTIATE_TEST_SUITE_P(Platforms, TakedownTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Touch" : "Keyboard"; });

}  // namespace
}  // namespace tf::test
