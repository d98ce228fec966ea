// The parameters the player's animation driver writes each step, and the reload request.
#include "anim_fixture.h"
#include "player/time_manager.h"

namespace tf::test {
namespace {

using HandleAnimationsTest = AnimTest;

TEST_F(HandleAnimationsTest, FindsTheModelsControllerAndTheHub) {
    BuildPlayer();
    EXPECT_EQ(anims->anim.get(), anim);
    EXPECT_EQ(anims->states.get(), hub);
}

TEST_F(HandleAnimationsTest, ControllerOnTheRootIsFoundWhenTheModelHasNone) {
    SceneObject& root = world.Create("Player");
    root.AddComponent<StateManager>();
    world.Create("Model", &root.transform());
    auto& own = root.AddComponent<AnimationController>();
    auto& h = root.AddComponent<HandleAnimations>();
    h.Init();
    EXPECT_EQ(h.anim.get(), &own);
}

// Running picks one of three levels whatever the stick's size; aiming strafes on both axes.
TEST_F(HandleAnimationsTest, LocomotionLevelsAndStrafing) {
    struct Case {
        const char* what;
        bool aiming, walk;
        float h, v;
        float forward, sideways;
    };
    const Case cases[] = {
        {"still", false, false, 0, 0, 0, 0},
        {"stick barely moved, running", false, false, 0.05f, 0, 1, 0},
        {"full stick, walking", false, true, 0, -1, 0.5f, 0},
        {"aiming, strafing back left", true, false, -0.6f, -0.3f, -0.3f, -0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuildPlayer();
        hub->aiming = c.aiming;
        hub->canRun = !c.aiming;
        hub->walk = c.walk;
        hub->horizontal = c.h;
        hub->vertical = c.v;
        for (int i = 0; i < 100; ++i) Tick();  // 2 s: the 0.1 s damping has settled
        EXPECT_NEAR(anim->GetFloat("Forward"), c.forward, 1e-3f);
        EXPECT_NEAR(anim->GetFloat("Sideways"), c.sideways, 1e-3f);
    }
}

TEST_F(HandleAnimationsTest, ForwardIsDampedAndStanceIsNot) {
    BuildPlayer();
    hub->canRun = true;
    hub->vertical = 1;
    hub->stance = 0.37f;
    Tick();
    const float first = anim->GetFloat("Forward");
    EXPECT_GT(first, 0.05f);
    EXPECT_LT(first, 0.5f);  // one 0.02 s step of a 0.1 s damping
    EXPECT_FLOAT_EQ(anim->GetFloat("Stance"), 0.37f);

    // Running leaves "Sideways" where strafing left it.
    anim->SetFloat("Sideways", 0.4f);
    hub->horizontal = 1;
    Tick();
    EXPECT_FLOAT_EQ(anim->GetFloat("Sideways"), 0.4f);
}

TEST_F(HandleAnimationsTest, FlagsBecomeParameters) {
    BuildPlayer();
    TimeManager::instance->myTimeScale = 0.5f;
    hub->meleeWeapon = true;
    hub->onGround = false;
    hub->vaulting = true;  // the vault path carries the player: still "on ground"
    hub->weaponAnimType = 3;
    hub->inCover = true;
    hub->coverDirection = -1;
    hub->crouchCover = true;
    hub->aimAtSides = true;
    anim->SetBool("Reloading", true);
    Tick();
    EXPECT_FLOAT_EQ(anim->speed, 0.5f);
    EXPECT_TRUE(anim->GetBool("unarmed"));
    EXPECT_TRUE(hub->reloading);
    EXPECT_FALSE(anim->GetBool("Aim"));
    EXPECT_TRUE(anim->GetBool("OnGround"));
    EXPECT_EQ(anim->GetInt("WeaponType"), 3);
    EXPECT_TRUE(anim->GetBool("ExitLocomotion"));  // in cover, not aiming
    EXPECT_TRUE(anim->GetBool("Cover"));
    EXPECT_EQ(anim->GetInt("CoverDirection"), -1);
    EXPECT_TRUE(anim->GetBool("CrouchToUpAim"));
    EXPECT_TRUE(anim->GetBool("AimAtSides"));

    hub->vaulting = false;
    hub->inCover = false;
    hub->aiming = true;
    anim->SetBool("Reloading", false);
    Tick();
    EXPECT_FALSE(anim->GetBool("OnGround"));
    EXPECT_TRUE(anim->GetBool("Aim"));
    EXPECT_TRUE(anim->GetBool("ExitLocomotion"));
    EXPECT_FALSE(hub->reloading);
}

TEST_F(HandleAnimationsTest, StartReloadOnlyWhenNotReloading) {
    BuildPlayer();
    hub->reloading = true;
    anims->StartReload();
    EXPECT_FALSE(anim->GetBool("Reload"));
    hub->reloading = false;
    anims->StartReload();
    EXPECT_TRUE(anim->GetBool("Reload"));
}

// The reload state sets "Reloading" while it plays; the driver mirrors it into the hub, and a
// second request during the reload is refused.
TEST_F(HandleAnimationsTest, ReloadRunsThroughTheController) {
    BuildPlayer();
    anims->StartReload();
    world.Frames(3, kStep);
    Tick();
    EXPECT_TRUE(hub->reloading);
    anims->StartReload();
    EXPECT_FALSE(anim->GetBool("Reload"));
    world.Seconds(2.5f, kStep);
    Tick();
    EXPECT_FALSE(hub->reloading);
}

}  // namespace
}  // namespace tf::test
