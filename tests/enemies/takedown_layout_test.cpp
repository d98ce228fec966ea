// The takedown button with the real player and the real soldier, whose body is several
// colliders on several layers (his capsule, the blocker, the head, the side volumes): the
// confirming ray must take any of them as him, and a tap that a wall stops gives the player
// back every control it hid.
#include <gtest/gtest.h>

#include "combat/stealth_kill.h"
#include "enemies/path_follow.h"
#include "enemies/soldier_target.h"
#include "platform/physics/primitive_colliders.h"
#include "player/button_controller.h"
#include "player/free_camera_look.h"
#include "player/input_handler.h"
#include "player/platform_controller.h"
#include "testkit/played_world.h"

namespace tf {
namespace {

constexpr float kStep = 0.02f;

class TakedownLayoutTest : public ::testing::Test {
protected:
    TakedownLayoutTest() {
        SceneObject& ground = world.scene().CreateObject("Ground");
        ground.transform().SetPosition(Vec3(0, -0.5f, 0));
        ground.AddComponent<BoxCollider>().size = Vec3(40, 1, 40);
        group = world.Spawn("Player");
        EXPECT_TRUE(group) << ::testing::PrintToString(world.problems());
        Steps(2);
        kill = StealthKill::Instance.get();
        buttons = ButtonController::Instance.get();
        EXPECT_TRUE(kill && buttons && buttons->StealthKillObj);
        EXPECT_FALSE(kill->DisableButtonsDuringStealthKill.empty());
    }
    ~TakedownLayoutTest() override { PlatformController::MobileRef = false; }
    void Steps(int n) { world.Frames(n, kStep); }

    // A soldier standing `ahead` in front of the player (who looks along +Z), facing `yaw`.
    SceneObject& Soldier(float ahead, float yaw) {
        SceneObject* s = world.Spawn("Soldier", Vec3(0, 0, ahead));
        EXPECT_TRUE(s) << ::testing::PrintToString(world.problems());
        s->transform().SetRotation(EulerToQuat(Vec3(0, yaw, 0)));
        s->GetComponent<PathFollow>()->SetEnabled(false);  // he stands
        return *s;
    }
    // Touch controls (the HUD's own choice) or keyboard and mouse, as the platform switch
    // would have set them at creation.
    void Controls(bool touch) {
        PlatformController::MobileRef = touch;
        for (FreeCameraLook* look : world.scene().FindComponents<FreeCameraLook>())
            look->Mobile = touch;
        if (InputHandler* input = InputHandler::Instance.get()) input->Mobile = touch;
    }
    // The controls as a phone shows them.
    void ShowTouchControls() {
        PlatformController::MobileRef = true;
        for (const Ref<SceneObject>& c : kill->DisableButtonsDuringStealthKill)
            if (c) c->SetActive(true);
    }
    bool TouchControlsShown() const {
        for (const Ref<SceneObject>& c : kill->DisableButtonsDuringStealthKill)
            if (c && !c->activeSelf()) return false;
        return true;
    }

    test::PlayedWorld world{{.systems = test::kPlayerSystems}};
    SceneObject* group = nullptr;
    StealthKill* kill = nullptr;
    ButtonController* buttons = nullptr;
};

// Squarely behind, the ray meets his capsule (layer 9); 72° off his back line, still behind
// his back plane, it meets his side volume (layer 11) first and used to start nothing. With
// the mouse nothing turns the view to him: the walk-up must still lead to his back, not into
// his flank for good.
TEST_F(TakedownLayoutTest, ATapFromBehindOrFromHisSideTakesHimDown) {
    struct Case {
        const char* from;
        float yaw;
        bool touch;
    };
    for (Case c : {Case{"behind", 0, true}, Case{"his side", 72, true},
                   Case{"his side, with the mouse", 72, false}}) {
        SCOPED_TRACE(c.from);
        Controls(c.touch);
        SceneObject& soldier = Soldier(2, c.yaw);
        ASSERT_TRUE(
            world.FramesUntil([&] { return buttons->StealthKillObj->activeSelf(); }, 1, kStep))
            << "the button shows";
        ASSERT_TRUE(kill->EnemyPosition &&
                    &kill->EnemyPosition->transform().parent()->object() == &soldier);
        buttons->StealthKillButton();
        EXPECT_TRUE(kill->Stealthkill);
        EXPECT_TRUE(world.FramesUntil([&] { return kill->InputHandling; }, 2, kStep))
            << "the player reaches his back";
        auto* target = soldier.GetComponent<SoldierTarget>();
        EXPECT_TRUE(world.FramesUntil([&] { return target->dead(); }, 12, kStep))
            << "the walk-up, the blow and the end";
        EXPECT_FALSE(kill->InputHandling);
        world.scene().Destroy(soldier);
        group->transform().Find("Player")->SetPositionAndRotation(Vec3(0), Quat(1, 0, 0, 0));
        Steps(10);
    }
}

TEST_F(TakedownLayoutTest, ATapThatAWallStopsGivesEverythingBackAndTheButtonReturns) {
    Soldier(2, 0);
    SceneObject& wall = world.scene().CreateObject("Wall");
    wall.SetLayer(10);
    wall.transform().SetPosition(Vec3(0, 1, 0.9f));
    wall.AddComponent<BoxCollider>().size = Vec3(2, 2, 0.1f);
    ShowTouchControls();
    ASSERT_TRUE(world.FramesUntil([&] { return buttons->StealthKillObj->activeSelf(); }, 1, kStep));

    buttons->StealthKillButton();
    EXPECT_FALSE(kill->Stealthkill);
    EXPECT_TRUE(TouchControlsShown()) << "the fire and move controls stay the player's";
    EXPECT_TRUE(kill->ActiveStealthButton);
    Steps(1);
    EXPECT_TRUE(buttons->StealthKillObj->activeSelf()) << "he can try again";

    // The wall gone, the same soldier can be taken down.
    world.scene().Destroy(wall);
    Steps(2);
    buttons->StealthKillButton();
    EXPECT_TRUE(kill->Stealthkill);
    EXPECT_FALSE(TouchControlsShown());
}

}  // namespace
}  // namespace tf
