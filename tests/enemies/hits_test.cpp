// What a shot does to a soldier: body hits wear the bar down by the weapon's damage plus the
// difficulty's extra, a head hit kills at once, a locked target dies of any hit, and every kill
// counts once; the noise of a shot draws unalerted soldiers toward the player.
#include "combat/handle_shooting.h"
#include "enemies/look_target.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/services/minimap_marker.h"
#include "soldier_fixture.h"

namespace tf::test {
namespace {

using HitsTest = SoldierTest;
using Impact = ShotImpact;

TEST_F(HitsTest, BodyHitsLowerTheBarByWeaponDamagePlusTheExtraAndKillAtZero) {
    GameStates& row = DifficultyRow(1);
    row.EnemyDamage = 0.1f;
    MakePlayer(Vec3(0, 0, -30));
    Soldier& s = MakeSoldier(Vec3(0));
    s.root->AddComponent<MinimapMarker>();
    ASSERT_FLOAT_EQ(s.health->HealthFloat, 0.1f);
    EXPECT_EQ(s.hits->OnShot(*s.root, 0.15f), Impact::Blood);
    EXPECT_NEAR(s.bar->fillAmount, 0.75f, 1e-5f);
    s.hits->OnShot(*s.root, 0.15f);
    s.hits->OnShot(*s.root, 0.15f);
    EXPECT_FALSE(s.hits->dead());
    EXPECT_NEAR(s.bar->fillAmount, 0.25f, 1e-5f);
    s.hits->OnShot(*s.root, 0.15f);  // exactly 0
    EXPECT_TRUE(s.hits->dead());
    EXPECT_EQ(outcome.kills, 1);
    EXPECT_FALSE(s.health->enabled());
    world.Frames(1);
    EXPECT_EQ(s.root->GetComponent<MinimapMarker>(), nullptr);
}

TEST_F(HitsTest, ANegativeExtraLowersEveryHitsDamage) {
    MakePlayer(Vec3(0, 0, -30));
    Soldier& s = MakeSoldier(Vec3(0));
    s.health->HealthFloat = -0.05f;
    s.hits->OnShot(*s.root, 0.25f);
    EXPECT_NEAR(s.bar->fillAmount, 0.8f, 1e-5f);
}

TEST_F(HitsTest, HeadHitKillsAtOnceAndADeadHeadIsIgnored) {
    MakePlayer(Vec3(0, 0, -30));
    Soldier& s = MakeSoldier(Vec3(0));
    EXPECT_EQ(s.hits->OnShot(*s.head, 0.01f), Impact::Blood);
    EXPECT_TRUE(s.hits->dead());
    EXPECT_EQ(outcome.kills, 1);
    EXPECT_EQ(s.head->tag(), "Untagged");
    s.head->SetTag("Head");
    EXPECT_EQ(s.hits->OnShot(*s.head, 0.01f), Impact::Ground);
    EXPECT_EQ(outcome.kills, 1);
    EXPECT_EQ(s.root->layer(), 0);  // a head shot's body ends on layer 0
}

TEST_F(HitsTest, AHeadShotShowsTheBannerForTwoSecondsAndABodyKillDoesNot) {
    SceneObject& p = MakePlayer(Vec3(0, 0, -30));
    SceneObject& banner = world.Create("HeadShotBanner");
    banner.SetActive(false);
    auto& shooter = p.AddComponent<HandleShooting>();
    shooter.HeadShootText = &banner;
    shooter.Init();  // what the player's hub does at its start
    Steps(1);
    Soldier& body = MakeSoldier(Vec3(5, 0, 0));
    body.health->HealthFloat = 0;
    body.hits->OnShot(*body.root, 1);
    ASSERT_TRUE(body.hits->dead());
    EXPECT_FALSE(banner.activeSelf());
    Soldier& s = MakeSoldier(Vec3(0));
    s.hits->OnShot(*s.head, 0.01f);
    EXPECT_TRUE(banner.activeSelf());
    Seconds(1.9f);
    EXPECT_TRUE(banner.activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(banner.activeSelf());
    // A dead soldier's head shows nothing.
    s.head->SetTag("Head");
    s.hits->OnShot(*s.head, 0.01f);
    EXPECT_FALSE(banner.activeSelf());
}

TEST_F(HitsTest, ALockedTargetDiesOfTheFirstHitAndTheLockIsLetGo) {
    MakePlayer(Vec3(0, 0, -30));
    Soldier& s = MakeSoldier(Vec3(0));
    LookTarget::TargetLockedRef = LookTarget::aimingRef = true;
    LookTarget::currentName = s.root->name();
    ShotHit shot;
    ShotImpact impact = ShotImpact::Ground;
    ASSERT_NE(CombatTargets::Interceptor(), nullptr);
    EXPECT_TRUE(CombatTargets::Interceptor()->InterceptShot(shot, s.hits, impact));
    EXPECT_EQ(impact, ShotImpact::Blood);
    EXPECT_TRUE(s.hits->dead());
    EXPECT_FALSE(LookTarget::TargetLockedRef);
    EXPECT_TRUE(LookTarget::currentName.empty());
    EXPECT_EQ(s.root->layer(), FieldOfView::kDeadBodyLayer);  // a gun kill's body: layer 16
    EXPECT_EQ(outcome.kills, 1);
}

TEST_F(HitsTest, EveryKindOfKillIsReportedOnceAndLeavesTheTargets) {
    MakePlayer(Vec3(0, 0, -30));
    for (int kind = 0; kind < 5; ++kind) {
        SCOPED_TRACE(kind);
        Soldier& s = MakeSoldier(Vec3(5.0f * kind, 0, 0));
        ASSERT_TRUE(CombatTargets::IsRegistered(*s.hits));
        if (kind == 0) s.hits->EnemyDie();
        if (kind == 1) s.hits->OnShot(*s.head, 0);
        if (kind == 2) s.hits->StealthKillFunc();
        if (kind == 3) s.hits->OnBlast(Blast{});
        if (kind == 4) s.hits->KillAutoTargetedEnemy();
        s.hits->EnemyDie();  // a second kill of the body changes nothing
        EXPECT_FALSE(CombatTargets::IsRegistered(*s.hits));
    }
    EXPECT_EQ(outcome.kills, 5);
}

// Whatever killed him, a body stops no more rounds: a ray through his chest, his head and his
// flank goes on to the wall behind, while the gun kill's body stays where comrades notice it.
TEST_F(HitsTest, RoundsPassThroughWhereADeadSoldierStood) {
    MakePlayer(Vec3(0, 0, -30));
    SceneObject& wall = Wall(Vec3(25, 1, 40), Vec3(100, 4, 1), 0);
    const LayerMask shot =
        HandleShooting::ShotLayers(LayerMask{~(1u << FieldOfView::kPlayerLayer)});
    const char* kinds[] = {"gun", "head", "side", "takedown", "locked", "blast"};
    for (int kind = 0; kind < 6; ++kind) {
        SCOPED_TRACE(kinds[kind]);
        const float x = 10.0f * kind;
        Soldier& s = MakeSoldier(Vec3(x, 0, 0));
        SceneObject& side = world.Create("Sides", &s.root->transform());
        side.SetLayer(SoldierTarget::kSideLayer);
        side.transform().SetLocalPosition(Vec3(0.4f, 1, 0));
        side.AddComponent<BoxCollider>().size = Vec3(0.1f, 1, 0.5f);
        Steps(1);
        const Vec3 aims[] = {Vec3(x, 1, -30), Vec3(x, 1.66f, -30), Vec3(x + 0.4f, 1, -30)};
        RaycastHit h;
        ASSERT_TRUE(Physics::Raycast(aims[0], Vec3(0, 0, 1), 100, shot, h));
        ASSERT_NE(h.object(), &wall);  // alive, he takes the round
        s.fov->EnemySeesThePlayerStatic = true;
        if (kind == 0) s.hits->EnemyDie();
        if (kind == 1) s.hits->OnShot(*s.head, 0);
        if (kind == 2) s.hits->OnShot(side, 0);
        if (kind == 3) {
            s.root->SetLayer(FieldOfView::kDeadBodyLayer);  // what the strike does
            s.hits->StealthKillFunc();
        }
        if (kind == 4) s.hits->KillAutoTargetedEnemy();
        if (kind == 5) s.hits->OnBlast(Blast{});
        ASSERT_TRUE(s.hits->dead());
        Steps(1);
        for (const Vec3& from : aims) {
            ASSERT_TRUE(Physics::Raycast(from, Vec3(0, 0, 1), 100, shot, h));
            EXPECT_EQ(h.object(), &wall) << h.object()->name() << " at y " << from.y;
        }
    }
    EXPECT_EQ(outcome.kills, 6);
    // A gun kill's body is still there to be noticed, on the dead-body layer.
    const auto* cap = soldiers[0]->root->GetComponent<CapsuleCollider>();
    EXPECT_TRUE(cap->enabled());
    EXPECT_EQ(soldiers[0]->root->layer(), FieldOfView::kDeadBodyLayer);
}

TEST_F(HitsTest, NoiseDrawsOnlyUnalertedSoldiersTowardThePlayer) {
    MakePlayer(Vec3(0, 0, -30));
    Soldier& calm = MakeSoldier(Vec3(0));
    Soldier& alerted = MakeSoldier(Vec3(5, 0, 0));
    calm.patrol->SetEnabled(true);
    alerted.fov->EnemySeesThePlayerStatic = true;
    alerted.fov->GoTowardsPlayer = false;
    calm.fov->GoTowardsOriginalPosition = true;
    Noise shot;
    shot.kind = NoiseKind::Shot;
    calm.hits->OnNoise(shot);
    alerted.hits->OnNoise(shot);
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
    s.root->AddComponent<MinimapMarker>();
    SceneObject& side = world.Create("Side", &s.root->transform());
    side.SetLayer(SoldierTarget::kSideLayer);
    EXPECT_EQ(s.hits->OnShot(side, 0.01f), Impact::Ground);
    EXPECT_FALSE(s.hits->dead());  // not alerted: a side hit does nothing
    s.fov->EnemySeesThePlayerStatic = true;
    EXPECT_EQ(s.hits->OnShot(side, 0.01f), Impact::Blood);
    EXPECT_TRUE(s.hits->dead());
    EXPECT_EQ(outcome.kills, 1);
    EXPECT_EQ(s.root->tag(), "Untagged");
    world.Frames(1);
    EXPECT_EQ(s.root->GetComponent<MinimapMarker>(), nullptr);  // off the minimap, like any kill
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
