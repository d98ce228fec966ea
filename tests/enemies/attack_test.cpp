// The soldier's rifle: a hit-scan shot from the muzzle toward a point above the player's feet,
// every N-th hit on the player taking a step off the player's bar that the helmet and armour
// make smaller.
#include "soldier_fixture.h"

namespace tf::test {
namespace {

using AttackTest = SoldierTest;

TEST_F(AttackTest, EveryNthHitTakesTheStepOfTheHelmetAndArmourWorn) {
    struct Case {
        int hitsPerStep;
        int helmet, armor;
        int shots;
        float expectedFill;
    };
    for (Case c : {Case{0, 0, 0, 2, 0.90f}, Case{1, 0, 0, 2, 0.90f}, Case{3, 0, 0, 5, 0.95f},
                   Case{3, 0, 0, 6, 0.90f}, Case{1, 1, 1, 1, 0.99f}, Case{1, 1, 0, 1, 0.97f},
                   Case{1, 0, 1, 1, 0.98f}}) {
        SCOPED_TRACE(testing::Message()
                     << c.hitsPerStep << " " << c.helmet << c.armor << " " << c.shots);
        Write(pref::kHelmet, c.helmet);
        Write(pref::kArmor, c.armor);
        MakePlayer(Vec3(0, 0, 8));
        Soldier& s = MakeSoldier(Vec3(0));
        s.fov->HowManyBulletsDamagePlayer = c.hitsPerStep;
        for (int i = 0; i < c.shots; ++i) s.fov->EnemyRealeaseArrow();
        EXPECT_NEAR(playerBar->fillAmount, c.expectedFill, 1e-5f);
        world.scene().Destroy(*player);
        world.scene().Destroy(*s.root);
        Steps(1);
    }
}

TEST_F(AttackTest, TwentyBareStepsKillAndThePlayerIsNoLongerAHit) {
    MakePlayer(Vec3(0, 0, 8));
    Soldier& s = MakeSoldier(Vec3(0));
    s.fov->HowManyBulletsDamagePlayer = 1;
    for (int i = 0; i < 19; ++i) s.fov->EnemyRealeaseArrow();
    EXPECT_GT(playerBar->fillAmount, 0);
    EXPECT_FALSE(playerHealth->IsDead());
    s.fov->EnemyRealeaseArrow();
    EXPECT_TRUE(playerHealth->IsDead());
    EXPECT_EQ(player->layer(), 0);
    EXPECT_EQ(player->tag(), "Untagged");
    const int counter = s.fov->BulletHitCounter;
    s.fov->EnemyRealeaseArrow();
    EXPECT_EQ(s.fov->BulletHitCounter, counter);
}

TEST_F(AttackTest, CoverTakesTheShot) {
    MakePlayer(Vec3(0, 0, 8));
    Soldier& s = MakeSoldier(Vec3(0));
    Wall(Vec3(0, 1, 4), Vec3(4, 3, 0.5f), 10);
    Steps(1);
    s.fov->HowManyBulletsDamagePlayer = 1;
    s.fov->EnemyRealeaseArrow();
    EXPECT_EQ(s.fov->BulletHitCounter, 0);
    EXPECT_EQ(playerBar->fillAmount, 1);
}

TEST_F(AttackTest, ASightingFiresOnceHalfASecondLaterAndTheSoldierFacesThePlayer) {
    MakePlayer(Vec3(3, 0, 8));
    Soldier& s = MakeSoldier(Vec3(0));
    s.fov->HowManyBulletsDamagePlayer = 99;
    s.fov->FindVisibleTargets();
    s.fov->FindVisibleTargets();  // the player found twice before the shot
    Seconds(0.4f);
    EXPECT_EQ(s.fov->BulletHitCounter, 0);
    Seconds(0.2f);
    EXPECT_EQ(s.fov->BulletHitCounter, 1);
    Seconds(0.3f);  // the first shot cancelled the second; the next scan is not due yet
    EXPECT_EQ(s.fov->BulletHitCounter, 1);
    const Vec3 f = s.root->transform().forward();
    EXPECT_NEAR(std::atan2(f.x, f.z), std::atan2(3.0f, 8.0f), 0.05f);
}

}  // namespace
}  // namespace tf::test
