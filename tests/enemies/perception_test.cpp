// What a soldier notices on its timed scan: the player in its view cone (strictly inside the
// half angle, with nothing on the obstacle layers between), the player running within earshot,
// and an alerted comrade's relay.
#include <cmath>
#include <functional>

#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "player/character_audio_manager.h"
#include "soldier_fixture.h"

namespace tf::test {
namespace {

using PerceptionTest = SoldierTest;

TEST_F(PerceptionTest, FirstScanComesAfterThePeriodAndThenRepeats) {
    MakePlayer(Vec3(0, 0, 10));
    Soldier& s = MakeSoldier(Vec3(0));
    Seconds(0.6f);
    EXPECT_FALSE(s.fov->EnemySeesThePlayerStatic);
    Seconds(0.14f);
    EXPECT_TRUE(s.fov->EnemySeesThePlayerStatic);
    // Every later scan sees the player again: alerted, standing, facing it.
    s.fov->EnemySeesThePlayerStatic = false;
    Seconds(0.5f);
    EXPECT_FALSE(s.fov->EnemySeesThePlayerStatic);
    Seconds(0.25f);
    EXPECT_TRUE(s.fov->EnemySeesThePlayerStatic);
    EXPECT_FALSE(s.follower->canMove);
    EXPECT_FALSE(s.fov->GoTowardsPlayer);
}

TEST_F(PerceptionTest, ConeIsStrictAtItsHalfAngle) {
    struct Case {
        float viewAngle;
        Vec3 player;
        bool seen;
    };
    // Half of 180 is exactly the angle to a target straight to the side.
    for (Case c : {Case{180, Vec3(10, 0, 0), false}, Case{180, Vec3(10, 0, 0.1f), true},
                   Case{110, Vec3(0, 0, 10), true}, Case{110, Vec3(10, 0, 6), false},
                   Case{110, Vec3(0, 0, -10), false}}) {
        SCOPED_TRACE(c.viewAngle);
        SCOPED_TRACE(c.player.x);
        MakePlayer(c.player);
        Soldier& s = MakeSoldier(Vec3(0), {.patrol = true, .started = false});
        s.fov->viewAngle = c.viewAngle;
        Steps(1);
        s.fov->FindVisibleTargets();
        EXPECT_EQ(s.fov->EnemySeesThePlayerStatic, c.seen);
        world.scene().Destroy(*player);
        world.scene().Destroy(*s.root);
        Steps(1);
    }
}

TEST_F(PerceptionTest, OnlyObstacleLayersBlockTheLineOfSight) {
    MakePlayer(Vec3(0, 0, 10));
    Soldier& s = MakeSoldier(Vec3(0));
    SceneObject& wall = Wall(Vec3(0, 1, 5), Vec3(4, 3, 0.5f), 10);
    Steps(1);
    s.fov->FindVisibleTargets();
    EXPECT_FALSE(s.fov->EnemySeesThePlayerStatic);
    wall.SetLayer(0);  // not on the obstacle mask
    Steps(1);
    s.fov->FindVisibleTargets();
    EXPECT_TRUE(s.fov->EnemySeesThePlayerStatic);
}

TEST_F(PerceptionTest, HearsTheRunningPlayerWithinTenUnits) {
    struct Case {
        float distance;
        bool running;
        bool heard;
    };
    for (Case c : {Case{10, true, true}, Case{10.5f, true, false}, Case{5, false, false}}) {
        SCOPED_TRACE(c.distance);
        MakePlayer(Vec3(0, 0, -c.distance));  // behind: out of sight
        Soldier& s = MakeSoldier(Vec3(0));
        CharacterAudioManager::RunningSound = c.running;
        s.fov->FindVisibleTargets();
        EXPECT_EQ(s.fov->EnemySeesThePlayerStatic, c.heard);
        EXPECT_EQ(s.follower->enabled(), c.heard);
        world.scene().Destroy(*player);
        world.scene().Destroy(*s.root);
        Steps(1);
    }
}

TEST_F(PerceptionTest, AlertedSoldierRelaysToComradesWithinItsViewRadius) {
    MakePlayer(Vec3(0, 0, -50));
    Soldier& alerted = MakeSoldier(Vec3(0));
    Soldier& near = MakeSoldier(Vec3(0, 0, -20));  // behind it: the relay needs no sight
    Soldier& far = MakeSoldier(Vec3(40, 0, 0));
    near.patrol->SetEnabled(true);
    alerted.fov->EnemySeesThePlayerStatic = true;
    alerted.follower->SetEnabled(true);
    alerted.fov->FindVisibleTargets();
    EXPECT_TRUE(near.fov->EnemySeesThePlayerStatic);
    EXPECT_FALSE(near.patrol->enabled());
    EXPECT_TRUE(near.follower->enabled());
    EXPECT_FALSE(far.fov->EnemySeesThePlayerStatic);
    EXPECT_EQ(alerted.follower->target.get(), &player->transform());
}

// Every soldier alerted, off patrol and chasing: a relay would change nothing, and the scan
// passes over the comrades in sight. One who drops out of that state in any way is relayed to
// again by the next scan of an alerted comrade.
TEST_F(PerceptionTest, APackThatHasTheAlertRelaysAgainToAComradeWhoDropsOutOfIt) {
    MakePlayer(Vec3(0, 0, -50));
    Soldier& alerted = MakeSoldier(Vec3(0));
    Soldier& comrade = MakeSoldier(Vec3(0, 0, -20));
    struct Case {
        const char* what;
        std::function<Soldier&()> dropOut;
    };
    const Case cases[] = {
        {"calmed",
         [&]() -> Soldier& {
             comrade.fov->EnemySeesThePlayerStatic = false;
             return comrade;
         }},
        {"back on patrol",
         [&]() -> Soldier& {
             comrade.patrol->SetEnabled(true);
             return comrade;
         }},
        {"follower off",
         [&]() -> Soldier& {
             comrade.follower->SetEnabled(false);
             return comrade;
         }},
        {"newcomer", [&]() -> Soldier& { return MakeSoldier(Vec3(10, 0, 0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (auto& s : soldiers) {
            s->fov->EnemySeesThePlayerStatic = true;
            s->patrol->SetEnabled(false);
            s->follower->SetEnabled(true);
        }
        alerted.fov->FindVisibleTargets();
        Soldier& s = c.dropOut();
        alerted.fov->FindVisibleTargets();
        EXPECT_TRUE(s.fov->EnemySeesThePlayerStatic);
        EXPECT_FALSE(s.patrol->enabled());
        EXPECT_TRUE(s.follower->enabled());
    }
}

// That scan still points the follower at the player (a comrade is in sight) and leaves
// `target` on the last collider in sight, whether that is a comrade's or the player's.
TEST_F(PerceptionTest, AnAlertedPacksScanEndsOnTheLastColliderInSight) {
    for (bool playerLast : {false, true}) {
        SCOPED_TRACE(playerLast ? "the player entered the world last" : "a comrade did");
        const Vec3 behind(0, 0, -10);  // out of the cone: only the relay aims the follower
        if (!playerLast) MakePlayer(behind);
        Soldier& a = MakeSoldier(Vec3(0));
        Soldier& b = MakeSoldier(Vec3(3, 0, 0));
        if (playerLast) MakePlayer(behind);
        for (Soldier* s : {&a, &b}) {
            s->fov->EnemySeesThePlayerStatic = true;
            s->patrol->SetEnabled(false);
            s->follower->SetEnabled(true);
            s->follower->target.reset();
            s->fov->PlayerRef = player;  // found at start only when the player came first
        }
        a.fov->FindVisibleTargets();
        const std::vector<Collider*> sight = Physics::OverlapSphere(
            a.root->transform().position(), a.fov->viewRadius, a.fov->targetMask);
        ASSERT_FALSE(sight.empty());
        EXPECT_EQ(a.fov->target.get(), &sight.back()->transform());
        EXPECT_EQ(sight.back()->object().layer() == FieldOfView::kPlayerLayer, playerLast);
        EXPECT_EQ(a.follower->target.get(), &player->transform());
        EXPECT_EQ(b.follower->target.get(), nullptr);
        world.scene().Destroy(*player);
        world.scene().Destroy(*a.root);
        world.scene().Destroy(*b.root);
        Steps(1);
    }
}

TEST_F(PerceptionTest, DifficultyTunesSightChaseAndHitsAndAnOutOfRangeLevelPlaysAsTheNearest) {
    GameStates& row = DifficultyRow(2);
    row.FieldOfView = 12;
    row.EnemyFollowDistance = 25;
    row.HowManyBulletDamagePlayer = 4;
    Soldier& s = MakeSoldier(Vec3(0));
    EXPECT_EQ(s.fov->viewRadius, 12);
    EXPECT_EQ(s.fov->RangeToGoTowardPlayer, 25);
    EXPECT_EQ(s.fov->HowManyBulletsDamagePlayer, 4);
    Write(pref::kDifficultyLevel, 5);  // a damaged store: read as hard
    Soldier& clamped = MakeSoldier(Vec3(5, 0, 0));
    EXPECT_EQ(clamped.fov->viewRadius, 12);
    EXPECT_EQ(clamped.fov->RangeToGoTowardPlayer, 25);
}

}  // namespace
}  // namespace tf::test

namespace tf::test {
namespace {

// A soldier without its optional parts (no patrol, no follower, no health bar) still scans,
// sees, shoots, relays and dies; a bar-less soldier dies of its first body hit.
TEST_F(PerceptionTest, ASoldierMissingItsOptionalPartsKeepsWorking) {
    MakePlayer(Vec3(0, 0, 10));
    Soldier& bare = MakeSoldier(Vec3(0), {.patrol = false, .started = false});
    world.scene().Destroy(*bare.follower);
    bare.health->HealthBar.reset();
    Soldier& comrade = MakeSoldier(Vec3(4, 0, -4));
    Steps(1);
    bare.fov->HowManyBulletsDamagePlayer = 1;
    Seconds(1.3f);  // a scan, then its shot
    EXPECT_TRUE(bare.fov->EnemySeesThePlayerStatic);
    EXPECT_LT(playerBar->fillAmount, 1);
    EXPECT_TRUE(comrade.fov->EnemySeesThePlayerStatic);
    bare.hits->OnShot(*bare.root, 0.01f);
    EXPECT_TRUE(bare.hits->dead());
    Seconds(0.5f);
    EXPECT_EQ(bare.root->tag(), "Untagged");
}

}  // namespace
}  // namespace tf::test
