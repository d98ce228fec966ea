// The silent takedown: a back marker inside the narrow cone ahead of the player is chosen, the
// button shows only while the player stands behind that soldier, and a soldier that notices the
// player aborts the takedown.
#include "combat/enemy_back.h"
#include "combat/stealth_kill.h"
#include "platform/anim/clip_player.h"
#include "platform/input/input.h"
#include "platform/physics/primitive_colliders.h"
#include "player/button_controller.h"
#include "player/platform_controller.h"
#include "soldier_fixture.h"

namespace tf::test {
namespace {

class TakedownTest : public SoldierTest {
protected:
    TakedownTest() {
        MakePlayer(Vec3(0));
        SceneObject& hud = world.Create("Hud");
        hud.SetActive(false);
        buttons = &hud.AddComponent<ButtonController>();
        button = &world.Create("StealthButton");
        button->SetActive(false);
        buttons->StealthKillObj = button;
        ButtonController::Instance = buttons;
        SceneObject& child = world.Create("Stealth", &player->transform());
        child.SetLayer(2);
        child.transform().SetLocalPosition(Vec3(0, 1, 0));  // level with the back markers
        auto& volume = child.AddComponent<SphereCollider>();
        volume.isTrigger = true;
        volume.radius = 3;
        kill = &child.AddComponent<StealthKill>();
        Steps(1);
    }
    // A soldier `ahead` units in front of the player, facing `yaw`.
    Soldier& Victim(const Vec3& at, float yaw) {
        Soldier& s = MakeSoldier(at, {.patrol = true, .started = true, .yaw = yaw});
        Collider* c = s.back->GetComponent<Collider>();
        if (!c) {
            auto& box = s.back->AddComponent<BoxCollider>();
            box.isTrigger = true;
            box.size = Vec3(0.5f);
            c = &box;
        }
        kill->OnTriggerEnter(*c);
        return s;
    }

    // A soldier chosen for a stab with the player already at his back: the ray arrives at once.
    Soldier& StabVictimAtHand() {
        buttons->RandomNumberFor_Stealth = 0;
        Soldier& s = Victim(Vec3(0, 0, 1.5f), 0);
        Steps(1);
        player->transform().SetPosition(s.back->transform().position() - Vec3(0, 1, 0.2f));
        Steps(1);
        return s;
    }

    ButtonController* buttons = nullptr;
    SceneObject* button = nullptr;
    StealthKill* kill = nullptr;
};

TEST_F(TakedownTest, AMarkerInsideTheConeIsChosenAndTheButtonShowsOnlyFromBehind) {
    struct Case {
        Vec3 at;
        float yaw;
        bool chosen, button;
    };
    // The player looks along +Z. A soldier facing away (+Z) has the player behind it.
    for (Case c : {Case{Vec3(0, 0, 2), 0, true, true}, Case{Vec3(0, 0, 2), 180, true, false},
                   Case{Vec3(2, 0, 2), 0, false, false}}) {
        SCOPED_TRACE(c.at.x);
        SCOPED_TRACE(c.yaw);
        Soldier& s = Victim(c.at, c.yaw);
        Steps(1);
        EXPECT_EQ(kill->EnemyPosition.get() == s.back, c.chosen);
        EXPECT_EQ(button->activeSelf(), c.button);
        kill->RemoveKilledEnemeyFromTheList(*s.root);
        kill->DeactiveStealth();
        button->SetActive(false);
        world.scene().Destroy(*s.root);
        Steps(1);
    }
}

TEST_F(TakedownTest, TheTakedownKeyStartsATakedownAndTakesTheButtonAway) {
    // The key does what a tap of the button does, and the button goes as it does after a tap:
    // it used to stay on screen for the whole takedown.
    Victim(Vec3(0, 0, 2), 0);
    Steps(1);
    ASSERT_TRUE(button->activeSelf());
    Input::FeedKey("Space", true);
    Steps(1);
    Input::FeedKey("Space", false);
    EXPECT_TRUE(kill->Stealthkill);
    EXPECT_FALSE(button->activeSelf());
}

TEST_F(TakedownTest, AnAbortsCleanUpLeavesATakedownBegunSinceAlone) {
    // An abort tidies up 2 s later (the knife put away, the last victim's perception taken).
    // A takedown begun meanwhile is not the aborted one: its knife stays in hand through the
    // stab and its victim is struck as a soldier, not a blinded one.
    SceneObject& knife = world.Create("Knife");
    knife.SetActive(false);
    kill->EnableKnife = &knife;
    Soldier& s = StabVictimAtHand();
    ASSERT_TRUE(kill->PlayerToEnemyRaycast());
    Seconds(0.5f);
    ASSERT_TRUE(knife.activeSelf()) << "out at the arrival";
    kill->DeactiveStealth();
    Steps(1);
    ASSERT_EQ(kill->EnemyPosition.get(), s.back) << "still behind him: chosen again";
    ASSERT_TRUE(kill->PlayerToEnemyRaycast());
    Seconds(2.2f);  // the abort's clean-up has come; this stab's blow has not yet
    ASSERT_TRUE(kill->Stealthkill);
    EXPECT_TRUE(knife.activeSelf());
    EXPECT_NE(s.root->GetComponent<FieldOfView>(), nullptr);
    Seconds(1.5f);
    EXPECT_EQ(outcome.kills, 1);
    EXPECT_FALSE(knife.activeSelf()) << "put away at the takedown's end";
}

TEST_F(TakedownTest, TheConfirmingRayStartsTheWalkUpAndANoticingSoldierAbortsIt) {
    Soldier& s = Victim(Vec3(0, 0, 2), 0);
    Steps(1);
    ASSERT_EQ(kill->EnemyPosition.get(), s.back);
    kill->PlayerToEnemyRaycast();
    EXPECT_TRUE(kill->Stealthkill);
    EXPECT_TRUE(kill->CameraRot);
    Steps(1);
    EXPECT_TRUE(kill->BeforeStealth);
    // The victim turns round and sees the player.
    s.root->transform().SetRotation(EulerToQuat(Vec3(0, 180, 0)));
    s.fov->FindVisibleTargets();
    EXPECT_FALSE(kill->Stealthkill);
    EXPECT_FALSE(kill->CameraRot);
    EXPECT_FALSE(kill->InputHandling);
    EXPECT_EQ(kill->EnemyPosition.get(), nullptr);
    EXPECT_TRUE(s.fov->EnemySeesThePlayerStatic);
}

TEST_F(TakedownTest, TheCameraRigTurnsToTheVictimLevel) {
    // The rig stands at the player's feet, the marker a metre up and a step ahead: pitched to
    // it the camera behind the rig's pivot swung under the player and looked at the sky.
    Soldier& s = Victim(Vec3(0.6f, 0, 2), 0);
    Steps(1);
    ASSERT_TRUE(kill->PlayerToEnemyRaycast());
    Steps(1);
    ASSERT_TRUE(kill->BeforeStealth);
    SceneObject& rig = world.Create("Camera Rig");
    if (!s.back->transform().GetChild(0))  // the template's look point, at his chest
        world.Create("LookAt", &s.back->transform())
            .transform()
            .SetLocalPosition(Vec3(0, 0.4f, 0.45f));
    for (bool walking : {true, false}) {
        SCOPED_TRACE(walking);
        kill->BeforeStealth = walking;  // then the marker, after it the marker's child
        rig.transform().SetRotation(Quat(1, 0, 0, 0));
        kill->TurnCamera(rig.transform());
        const Vec3 f = rig.transform().forward();
        const Transform* look = walking ? &s.back->transform() : s.back->transform().GetChild(0);
        ASSERT_NE(look, nullptr);
        const Vec3 to = look->position() - rig.transform().position();
        EXPECT_NEAR(f.y, 0, 1e-4f);
        EXPECT_NEAR(
            glm::dot(glm::normalize(Vec3(f.x, 0, f.z)), glm::normalize(Vec3(to.x, 0, to.z))), 1,
            0.02f);
    }
}

TEST_F(TakedownTest, AStabKillsSilentlyAndCountsOnlyWhenItEnds) {
    buttons->RandomNumberFor_Stealth = 0;  // a stab
    Soldier& s = Victim(Vec3(0, 0, 1.5f), 0);
    Soldier& witness = MakeSoldier(Vec3(6, 0, -6), {.yaw = 180});  // nearby, looking away
    Steps(1);
    kill->PlayerToEnemyRaycast();
    ASSERT_TRUE(kill->Stealthkill);
    Steps(1);
    EXPECT_TRUE(kill->BeforeStealth);
    // The player's walk-up is the input mapping's; here the player steps up itself.
    player->transform().SetPosition(s.back->transform().position() - Vec3(0, 1, 0.2f));
    Steps(1);
    EXPECT_TRUE(kill->InputHandling);
    Seconds(2.4f);
    EXPECT_EQ(s.root->layer(), FieldOfView::kSoldierLayer);
    Seconds(0.2f);
    EXPECT_EQ(s.root->layer(), FieldOfView::kDeadBodyLayer);
    EXPECT_TRUE(s.clips->IsPlaying("death_from_the_back"));
    EXPECT_EQ(outcome.kills, 0);
    Seconds(1.1f);
    EXPECT_EQ(outcome.kills, 1);
    EXPECT_FALSE(kill->InputHandling);
    EXPECT_EQ(s.root->GetComponent<FieldOfView>(), nullptr);
    EXPECT_EQ(s.root->tag(), "Untagged");
    EXPECT_FALSE(witness.fov->EnemySeesThePlayerStatic);
}

TEST_F(TakedownTest, ATakedownStartedRightBehindTheSoldierStillStrikes) {
    // Already within the arrival distance of the back marker when the key goes down, so there
    // is no walk-up: the strike must come all the same. It used to wait for a walk-up that
    // never came while the movement stayed held, so the soldier walked on and the player could
    // not move again.
    Soldier& s = StabVictimAtHand();
    kill->PlayerToEnemyRaycast();
    ASSERT_TRUE(kill->Stealthkill);
    Steps(1);
    EXPECT_FALSE(kill->BeforeStealth);
    EXPECT_TRUE(kill->InputHandling);
    Seconds(2.7f);
    EXPECT_EQ(s.root->layer(), FieldOfView::kDeadBodyLayer);
    Seconds(1.1f);
    EXPECT_EQ(outcome.kills, 1);
    EXPECT_FALSE(kill->InputHandling) << "the player moves again";
}

// The in-progress flag, frame by frame, runs from the start of a takedown to 3 s after its
// arrival and never comes back before the next start: a clear left pending by an aborted
// takedown used to end the next one early, and a repeated ray (held Space, a second tap) to
// start the strike again.
TEST_F(TakedownTest, TheInProgressFlagEndsOnceAtItsOwnTimeAfterAnAbortOrARepeatedRay) {
    Soldier& s = StabVictimAtHand();
    // A first takedown arrives (its end due 3 s later) and is aborted after 1 s.
    ASSERT_TRUE(kill->PlayerToEnemyRaycast());
    Steps(1);
    ASSERT_TRUE(kill->InputHandling);
    Seconds(1);
    kill->DeactiveStealth();
    Steps(1);
    // The player tries again on the same soldier, still within reach, and keeps the ray going.
    ASSERT_EQ(kill->EnemyPosition.get(), s.back);
    ASSERT_TRUE(kill->PlayerToEnemyRaycast());
    int ends = 0, frames = 0;
    bool was = true;
    for (int i = 0; i < 250; ++i) {  // 5 s
        kill->PlayerToEnemyRaycast();
        Steps(1);
        ends += was && !kill->Stealthkill;
        frames += kill->Stealthkill;
        was = kill->Stealthkill;
    }
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(frames * 0.02f, 3, 0.05f) << "3 s from this takedown's own arrival";
    EXPECT_EQ(outcome.kills, 1) << "struck once, counted once";
    EXPECT_EQ(s.root->layer(), FieldOfView::kDeadBodyLayer);
}

// A soldier that notices the player after the blow has landed is too late to save the victim:
// the kill still counts and the takedown ends as usual. Before the blow, a victim that goes
// (killed by something else) ends the takedown at once, as an abort.
TEST_F(TakedownTest, AnAbortAfterTheBlowStillCountsAndALostVictimEndsTheTakedown) {
    SceneObject& joystick = world.Create("Joystick");
    kill->DisableButtonsDuringStealthKill = {&joystick};
    PlatformController::MobileRef = true;
    Soldier& s = StabVictimAtHand();
    ASSERT_TRUE(kill->PlayerToEnemyRaycast());
    joystick.SetActive(false);
    Seconds(2.7f);
    ASSERT_EQ(s.root->layer(), FieldOfView::kDeadBodyLayer) << "the blow has landed";
    kill->DeactiveStealth();
    player->transform().SetRotation(EulerToQuat(Vec3(0, 180, 0)));  // he turns to the noticer
    Seconds(1);
    EXPECT_EQ(outcome.kills, 1);
    EXPECT_EQ(s.root->tag(), "Untagged");
    EXPECT_FALSE(kill->InputHandling);

    world.scene().Destroy(*s.root);  // the body out of the next ray's way
    Soldier& next = Victim(Vec3(0, 0, 2), 0);
    player->transform().SetPositionAndRotation(Vec3(0), Quat(1, 0, 0, 0));
    Steps(2);
    ASSERT_EQ(kill->EnemyPosition.get(), next.back);
    ASSERT_TRUE(kill->PlayerToEnemyRaycast());
    joystick.SetActive(false);
    Steps(1);
    ASSERT_TRUE(kill->BeforeStealth);
    next.hits->HeadShootKill();  // a stray round, a blast: the victim goes during the walk-up
    Steps(2);
    EXPECT_FALSE(kill->Stealthkill) << "the player is not held walking at nobody";
    EXPECT_FALSE(kill->CameraRot);
    EXPECT_TRUE(joystick.activeSelf());
    PlatformController::MobileRef = false;
}

TEST_F(TakedownTest, TheTouchControlsComeBackAfterATakedownOnlyOnATouchScreen) {
    SceneObject& joystick = world.Create("Joystick");
    kill->DisableButtonsDuringStealthKill = {&joystick};
    for (bool touch : {true, false}) {
        SCOPED_TRACE(touch);
        PlatformController::MobileRef = touch;
        joystick.SetActive(false);  // hidden by the takedown button, or never shown
        kill->DeactiveStealth();
        EXPECT_EQ(joystick.activeSelf(), touch);
    }
    PlatformController::MobileRef = false;
}

}  // namespace
}  // namespace tf::test
