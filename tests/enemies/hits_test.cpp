// What a shot does to a soldier: body hits wear the bar down by the weapon's damage plus the
// difficulty's extra, a head hit kills at once, a locked target dies of any hit, and every kill
// counts once; the noise of a shot draws unalerted soldiers toward the player.
#include "enemies/look_target.h"
#include "platform/core/log.h"
#include "soldier_fixture.h"

namespace tf::test {
namespace {

using HitsTest = SoldierTest;
using Impact = SoldierTarget::Impact;

TEST_F(HitsTest, BodyHitsLowerTheBarByWeaponDamagePlusTheExtraAndKillAtZero) {
    GameStates& row = Difficulty(1);
    row.EnemyDamage = 0.1f;
    MakePlayer(Vec3(0, 0, -30));
    Soldier& s = MakeSoldier(Vec3(0));
    ASSERT_FLOAT_EQ(s.health->HealthFloat, 0.1f);
    const Vec3 at = s.root->transform().position() + Vec3(0, 1, 0);
    EXPECT_EQ(s.hits->OnShot(*s.root, at, Vec3(0, 0, 1), 0.15f, false), Impact::Blood);
    EXPECT_NEAR(s.bar->fillAmount, 0.75f, 1e-5f);
    s.hits->OnShot(*s.root, at, Vec3(0, 0, 1), 0.15f, false);
    s.hits->OnShot(*s.root, at, Vec3(0, 0, 1), 0.15f, false);
    EXPECT_FALSE(s.hits->dead());
    EXPECT_NEAR(s.bar->fillAmount, 0.25f, 1e-5f);
    s.hits->OnShot(*s.root, at, Vec3(0, 0, 1), 0.15f, false);  // exactly 0
    EXPECT_TRUE(s.hits->dead());
    EXPECT_EQ(outcome.kills, 1);
    EXPECT_FALSE(s.health->enabled());
}

TEST_F(HitsTest, ANegativeExtraLowersEveryHitsDamage) {
    MakePlayer(Vec3(0, 0, -30));
    Soldier& s = MakeSoldier(Vec3(0));
    s.health->HealthFloat = -0.05f;
    s.hits->OnShot(*s.root, Vec3(0, 1, 0), Vec3(0, 0, 1), 0.25f, false);
    EXPECT_NEAR(s.bar->fillAmount, 0.8f, 1e-5f);
}

TEST_F(HitsTest, HeadHitKillsAtOnceAndADeadHeadIsIgnored) {
    MakePlayer(Vec3(0, 0, -30));
    Soldier& s = MakeSoldier(Vec3(0));
    EXPECT_EQ(s.hits->OnShot(*s.head, Vec3(0, 1.6f, 0), Vec3(0, 0, 1), 0.01f, false),
              Impact::HeadShot);
    EXPECT_TRUE(s.hits->dead());
    EXPECT_EQ(outcome.kills, 1);
    EXPECT_EQ(s.head->tag(), "Untagged");
    s.head->SetTag("Head");
    EXPECT_EQ(s.hits->OnShot(*s.head, Vec3(0, 1.6f, 0), Vec3(0, 0, 1), 0.01f, false),
              Impact::Ground);
    EXPECT_EQ(outcome.kills, 1);
    EXPECT_EQ(s.root->layer(), 0);  // a head shot's body ends on layer 0
}

TEST_F(HitsTest, ALockedTargetDiesOfTheFirstHitAndTheLockIsLetGo) {
    MakePlayer(Vec3(0, 0, -30));
    Soldier& s = MakeSoldier(Vec3(0));
    LookTarget::TargetLockedRef = LookTarget::aimingRef = true;
    LookTarget::currentName = s.root->name();
    s.hits->OnShot(*s.root, Vec3(0, 1, 0), Vec3(0, 0, 1), 0.01f, true);
    EXPECT_TRUE(s.hits->dead());
    EXPECT_FALSE(LookTarget::TargetLockedRef);
    EXPECT_TRUE(LookTarget::currentName.empty());
    EXPECT_EQ(s.root->layer(), FieldOfView::kDeadBodyLayer);  // a gun kill's body: layer 16
    EXPECT_EQ(outcome.kills, 1);
}

TEST_F(HitsTest, TheMajorsDeathIsReportedWhateverKillsIt) {
    MakePlayer(Vec3(0, 0, -30));
    SceneObject& objective = world.Create("Objective");
    for (int kind = 0; kind < 3; ++kind) {
        Soldier& s = MakeSoldier(Vec3(5.0f * kind, 0, 0));
        s.fov->MainObjective = &objective;
        if (kind == 0) s.hits->EnemyDie();
        if (kind == 1) s.hits->OnShot(*s.head, Vec3(0), Vec3(0, 0, 1), 0, false);
        if (kind == 2) s.hits->StealthKillFunc();
    }
    EXPECT_EQ(outcome.majors, 3);
    EXPECT_EQ(outcome.kills, 3);
}

TEST_F(HitsTest, NoiseDrawsOnlyUnalertedSoldiersTowardThePlayer) {
    MakePlayer(Vec3(0, 0, -30));
    Soldier& calm = MakeSoldier(Vec3(0));
    Soldier& alerted = MakeSoldier(Vec3(5, 0, 0));
    calm.patrol->SetEnabled(true);
    alerted.fov->EnemySeesThePlayerStatic = true;
    alerted.fov->GoTowardsPlayer = false;
    calm.fov->GoTowardsOriginalPosition = true;
    calm.hits->NoiseAlert();
    alerted.hits->NoiseAlert();
    EXPECT_TRUE(calm.fov->GoTowardsPlayer);
    EXPECT_FALSE(calm.fov->GoTowardsOriginalPosition);
    EXPECT_FALSE(calm.patrol->enabled());
    EXPECT_TRUE(calm.follower->enabled());
    EXPECT_TRUE(calm.follower->canMove);
    EXPECT_EQ(calm.follower->target.get(), &player->transform());
    EXPECT_FALSE(alerted.fov->GoTowardsPlayer);
    EXPECT_FALSE(alerted.follower->enabled());
}

TEST_F(HitsTest, ASideHitOnAnAlertedSoldierTakesItOutAndCounts) {
    MakePlayer(Vec3(0, 0, -30));
    Soldier& s = MakeSoldier(Vec3(0));
    SceneObject& side = world.Create("Side", &s.root->transform());
    side.SetLayer(SoldierTarget::kSideLayer);
    EXPECT_EQ(s.hits->OnShot(side, Vec3(0.3f, 1, 0), Vec3(1, 0, 0), 0.01f, false), Impact::Ground);
    EXPECT_FALSE(s.hits->dead());  // not alerted: a side hit does nothing
    s.fov->EnemySeesThePlayerStatic = true;
    EXPECT_EQ(s.hits->OnShot(side, Vec3(0.3f, 1, 0), Vec3(1, 0, 0), 0.01f, false), Impact::Blood);
    EXPECT_TRUE(s.hits->dead());
    EXPECT_EQ(outcome.kills, 1);
    EXPECT_EQ(s.root->tag(), "Untagged");
}

TEST_F(HitsTest, ADieSoundIsQueuedOnlyWithSoundOn) {
    MakePlayer(Vec3(0, 0, -30));
    Soldier& quiet = MakeSoldier(Vec3(0));
    quiet.fov->DieSound.resize(2);
    quiet.hits->EnemyDie();
    EXPECT_FALSE(quiet.hits->IsScheduled("DieSound"));
    Write(pref::kSound, pref::kSwitchOn);
    Soldier& loud = MakeSoldier(Vec3(5, 0, 0));
    loud.fov->DieSound.resize(2);
    loud.hits->EnemyDie();
    EXPECT_TRUE(loud.hits->IsScheduled("DieSound"));
}

}  // namespace
}  // namespace tf::test
