// The timed steps of the sniper and machine-gun missions and the machine-gun overlay guard.
#include "mission_fixture.h"
#include "platform/ui/touch_look_pad.h"
#include "player/button_controller.h"
#include "player/input_handler.h"

namespace tf::test {
namespace {

// Records whether a watched object was already on when its own object was switched on.
class EnableProbe : public Behaviour {
public:
    Ref<SceneObject> watched;
    bool enabled = false;
    bool watchedWasOn = false;
    // An unset reference counts as not on, so the probe can be switched on before a target is
    // given.
    void OnEnable() override {
        enabled = true;
        watchedWasOn = watched && watched->activeSelf();
    }
};

using SpecialMissionTest = MissionTest;

TEST_F(SpecialMissionTest, SniperSwitchesBeforeItsLevelAndDropsMovementControlsAfterTwoSeconds) {
    // Off before the probe is added, so that the probe's OnEnable comes from Start(3) switching
    // the level on. Mission 3 uses index 2.
    levels[2]->SetActive(false);
    auto& probe = levels[2]->AddComponent<EnableProbe>();
    probe.watched = sniperOn;
    Start(3);
    EXPECT_TRUE(probe.enabled);
    EXPECT_TRUE(probe.watchedWasOn);
    EXPECT_FALSE(sniperSolid->GetComponent<MeshCollider>()->enabled());
    EXPECT_FALSE(sniperOff->activeSelf());
    EXPECT_TRUE(sniperOn->activeSelf());
    EXPECT_TRUE(ButtonController::NextWeapon);
    EXPECT_TRUE(gm->IsScheduled("SniperWaitFunc"));

    // Held as Ref, which tests false once its object is destroyed; a raw pointer would keep its
    // value.
    Ref<SceneObject> stick = joystick, button = walkOrRun;
    // 1.9 s and then 2.1 s in total bracket the two-second step without landing on it.
    world.Seconds(1.9f);
    EXPECT_TRUE(stick);
    EXPECT_TRUE(button);
    world.Seconds(0.2f);
    EXPECT_FALSE(stick);
    EXPECT_FALSE(button);
}

TEST_F(SpecialMissionTest, MachineGunAimsAfterOneSecondAndHidesTheScopeEveryFrame) {
    Start(5);
    EXPECT_EQ(camera->farClipPlane, 120);
    EXPECT_TRUE(ButtonController::NextWeapon);
    world.Seconds(0.9f);
    EXPECT_FALSE(InputHandler::Aim);
    EXPECT_FALSE(TouchLookPad::aiming);
    EXPECT_EQ(InputHandler::mouse2, 0);
    EXPECT_TRUE(machineSolid->GetComponent<MeshCollider>()->enabled());
    EXPECT_TRUE(machineOff->activeSelf());
    EXPECT_FALSE(machineOn->activeSelf());

    // 1.1 s in total, just past the step at one second that the checks above found still pending.
    world.Seconds(0.2f);
    EXPECT_TRUE(InputHandler::Aim);
    EXPECT_TRUE(TouchLookPad::aiming);
    EXPECT_EQ(InputHandler::mouse2, 1);
    EXPECT_FALSE(machineSolid->GetComponent<MeshCollider>()->enabled());
    EXPECT_FALSE(machineOff->activeSelf());
    EXPECT_TRUE(machineOn->activeSelf());

    // Both are switched back on before each frame, so hiding them once would fail on the second
    // pass.
    for (int i = 0; i < 3; ++i) {
        scope->SetActive(true);
        slider->SetActive(true);
        world.Frames(1);
        EXPECT_FALSE(scope->activeSelf());
        EXPECT_FALSE(slider->activeSelf());
    }
}

TEST_F(SpecialMissionTest, OtherMissionsLeaveTheScopeAndTheAimAlone) {
    Start(1);
    // Past the one second after which the machine-gun mission aims, so Aim is off for good here
    // and not just pending.
    world.Seconds(1.5f);
    EXPECT_TRUE(scope->activeSelf());
    EXPECT_TRUE(slider->activeSelf());
    EXPECT_FALSE(InputHandler::Aim);
    EXPECT_FALSE(gm->IsScheduled("SniperWaitFunc"));
    EXPECT_TRUE(joystick->activeSelf());
}

}  // namespace
}  // namespace tf::test
