// The proving ground played with the keyboard and mouse, as content builds it: the machine gun
// fires at the range (shells fly, impacts show), a grenade thrown with G bounces and blows,
// and a health pack is picked up with X. Catches content that loads but is not wired.
#include <gtest/gtest.h>

#include "combat/bullet_casing_destroyer.h"
#include "combat/gernade_blast.h"
#include "combat/gernade_input_handler.h"
#include "combat/handle_shooting.h"
#include "combat/items_base.h"
#include "combat/player_health.h"
#include "combat/range_target.h"
#include "combat/weapon_manager.h"
#include "platform/anim/animation_controller.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui_image.h"
#include "player/button_controller.h"
#include "player/handle_animations.h"
#include "player/state_manager.h"
#include "testkit/played_world.h"

namespace tf::test {
namespace {

class ProvingCombatTest : public ::testing::Test {
protected:
    // The proving ground with the shop's choice `selected` carried second.
    void Load(int selected = 0) {
        Prefs::SetInt("WeaponSelectedIndex", selected);
        world.Load("Proving");
        for (const auto& e : world.problems()) ADD_FAILURE() << e;
        Steps(2);
        shooting = HandleShooting::Instance.get();
    }
    ~ProvingCombatTest() override {
        Input::FeedMouseButton(0, false);
        Input::FeedMouseButton(1, false);
        for (const char* key : {"G", "X"}) Input::FeedKey(key, false);
    }
    void Steps(int n) { world.Frames(n, 0.02f); }

    PlayedWorld world;
    HandleShooting* shooting = nullptr;
};

TEST_F(ProvingCombatTest, TheMachineGunFiresShellsAndMarksWhereItHits) {
    Load();
    ASSERT_NE(shooting, nullptr);
    SceneObject* dust = shooting->BulletHitEffect.get();
    ASSERT_NE(dust, nullptr);
    const Vec3 before = dust->transform().position();
    Input::FeedMouseButton(1, true);
    Steps(30);
    Input::FeedMouseButton(0, true);
    Steps(30);
    EXPECT_GE(shooting->raysCast, 3);
    EXPECT_LT(shooting->curBullets, 100);
    EXPECT_FALSE(world.scene().FindComponents<BulletCasing_Destroyer>().empty());
    EXPECT_GT(glm::distance(dust->transform().position(), before), 1.0f);  // an impact showed
}

TEST_F(ProvingCombatTest, AGrenadeThrownWithGBlowsUp) {
    Load();
    auto* grenades = GernadeInputHandler::Instance.get();
    ASSERT_NE(grenades, nullptr);
    const int count = grenades->HowMuchGernade;
    Input::FeedKey("G", true);
    Steps(1);
    Input::FeedKey("G", false);
    EXPECT_EQ(grenades->HowMuchGernade, count - 1);
    bool flew = false, blew = false;
    for (int i = 0; i < 400 && !blew; ++i) {
        Steps(1);
        const bool alive = !world.scene().FindComponents<GernadeBlast>().empty();
        flew |= alive;
        blew = flew && !alive;
    }
    EXPECT_TRUE(blew);
    EXPECT_FALSE(grenades->FirstTimeGernadeThrow);
}

TEST_F(ProvingCombatTest, AHealthPackIsPickedUpWithX) {
    Load();
    auto* health = PlayerHealth::Instance.get();
    ASSERT_NE(health, nullptr);
    ASSERT_TRUE(health->HealthBar);
    health->HealthBar->SetFillAmount(0.25f);
    SceneObject* pack = nullptr;
    for (ItemsBase* item : world.scene().FindComponents<ItemsBase>())
        if (item->itemType == ItemType::health) pack = &item->object();
    ASSERT_NE(pack, nullptr);
    StateManager::Instance->object().transform().SetPosition(pack->transform().position());
    Steps(5);
    Input::FeedKey("X", true);
    Steps(3);
    Input::FeedKey("X", false);
    EXPECT_FLOAT_EQ(health->Health(), 0.75f);
    Steps(60);
    bool gone = true;
    for (ItemsBase* item : world.scene().FindComponents<ItemsBase>())
        gone &= item->itemType != ItemType::health;
    EXPECT_TRUE(gone);
}

// Each gun's animation type picks its hold, and aimed, both hands close on the gun's own grips
// (the IK targets), wherever that gun sits: the launcher rides higher and further back than the
// rifles, whose grip the base clips hold.
TEST_F(ProvingCombatTest, EachGunIsHeldInItsOwnPoseWithBothHandsOnIt) {
    struct Case {
        const char* name;
        int selected;  // the shop's choice, carried second; 0: the machine gun alone
        int animType;
        const char* hold;
    };
    const Case cases[] = {{"pistol", 3, 1, "Pistol"},
                          {"shotgun", 4, 0, "Two Hands"},
                          {"sniper", 6, 3, "Two Hands"},
                          {"launcher", 7, 4, "Launcher"},
                          {"machine gun", 0, 2, "Two Hands"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(c.selected);
        AnimationController* anim =
            HandleAnimations::FindPlayerController(StateManager::Instance->object());
        ASSERT_NE(anim, nullptr);
        const int hold = anim->GetLayerIndex("WeaponHold");
        ASSERT_GE(hold, 0);
        if (c.selected) {
            ButtonController::NextWeapon = true;
            Steps(30);
        }
        EXPECT_EQ(StateManager::Instance->weaponAnimType, c.animType);
        EXPECT_TRUE(anim->GetCurrentStateInfo(hold).IsName(c.hold));

        Input::FeedMouseButton(1, true);
        Steps(90);
        const WeaponReferenceBase* gun = WeaponManager::Instance->currentWeapon;
        ASSERT_NE(gun, nullptr);
        ASSERT_TRUE(gun->rightHandTarget && gun->leftHandTarget);
        const Transform* right = anim->GetBoneTransform(HumanBone::RightHand);
        const Transform* left = anim->GetBoneTransform(HumanBone::LeftHand);
        ASSERT_TRUE(right && left);
        EXPECT_LT(glm::distance(right->position(), gun->rightHandTarget->position()), 0.04f);
        EXPECT_LT(glm::distance(left->position(), gun->leftHandTarget->position()), 0.04f);
        Input::FeedMouseButton(1, false);
        Steps(2);
    }
}

}  // namespace
}  // namespace tf::test
