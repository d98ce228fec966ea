// Shooting: fire pacing across frames of one and two physics steps, the empty magazine, the
// reload from the reserve, the watch-advert offer, the shotgun's seventeen rays, the sniper's
// scope-centre ray, and the one hit entry point (targets, impacts, noise, the silencer).
#include <gtest/gtest.h>

#include "combat_fixture.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "player/input_handler.h"

namespace tf::test {
namespace {

class ShootingTest : public CombatTest {
protected:
    // The rifle ("Rifle", position 5) carried second and switched to.
    Armed Rifle(const std::function<void(Armed&)>& configure = {}) {
        Prefs::SetInt("WeaponSelectedIndex", 2);
        Armed a = MakeArmed(configure);
        a.weapons->SwitchWeapon(1);
        a.hub->lookHitPosition = Vec3(0.2f, 1.5f, 30);
        return a;
    }
};

TEST_F(ShootingTest, FirePacingFollowsTheFireRateWhateverTheFrameRate) {
    // One second of held fire, with frames of one physics step and of two.
    int shots[2];
    for (int twoSteps = 0; twoSteps < 2; ++twoSteps) {
        Armed a = Rifle();
        const int before = a.shooting->curBullets;
        a.hub->shoot = true;
        if (twoSteps)
            world.Frames(25, 0.04f);
        else
            world.Frames(50, 0.02f);
        shots[twoSteps] = before - a.shooting->curBullets;
        // The shots that went are on the counter and in the record.
        EXPECT_EQ(Text(a.counter), std::to_string(a.shooting->curBullets) + "/90");
        EXPECT_EQ(a.weapons->ReturnWeaponWithID("Rifle")->weaponStats.curBullets,
                  a.shooting->curBullets);
        a.root->SetActive(false);  // out of the way of the next round
    }
    // A 0.1 s rate: a shot at once, then one every 0.1 s (9 or 10 in a second).
    EXPECT_GE(shots[0], 9);
    EXPECT_LE(shots[0], 10);
    EXPECT_EQ(shots[0], shots[1]);
}

TEST_F(ShootingTest, ReleasedFireLetsTheTimerFallToZeroAndTheNextShotGoesAtOnce) {
    Armed a = Rifle();
    a.hub->shoot = true;
    Steps(1);
    EXPECT_EQ(a.shooting->curBullets, 29);
    EXPECT_TRUE(a.hub->actualShooting);
    Steps(1);
    EXPECT_FALSE(a.hub->actualShooting);  // cooling down
    a.hub->shoot = false;
    Steps(20);
    EXPECT_EQ(a.shooting->timer, 0);
    a.hub->shoot = true;
    Steps(1);
    EXPECT_EQ(a.shooting->curBullets, 28);
}

TEST_F(ShootingTest, EmptyMagazineClicksOnceThenReloadsFromTheReserve) {
    Armed a = Rifle();
    a.shooting->curBullets = 0;
    a.shooting->carryingAmmo = 12;
    a.hub->shoot = true;
    Steps(1);
    EXPECT_EQ(a.shooting->emptyClicks, 1);
    EXPECT_TRUE(HandleShooting::emptyGun);
    EXPECT_TRUE(HandleShooting::ReloadWait);
    EXPECT_EQ(a.shooting->curBullets, 0);
    Steps(4);  // cooling for one fire rate (0.1 s)
    EXPECT_EQ(a.shooting->curBullets, 0);
    Steps(2);
    EXPECT_EQ(a.shooting->curBullets, 12);
    EXPECT_EQ(a.shooting->carryingAmmo, 0);
    EXPECT_EQ(Text(a.counter), "12/0");
    EXPECT_EQ(a.weapons->ReturnWeaponWithID("Rifle")->carryingAmmo, 0);
    EXPECT_EQ(a.shooting->emptyClicks, 1);  // the reload does not click again
    // The on-screen fire button rests 1 s after the empty step.
    a.hub->shoot = false;
    Steps(40);
    EXPECT_TRUE(HandleShooting::ReloadWait);
    Steps(15);
    EXPECT_FALSE(HandleShooting::ReloadWait);
}

TEST_F(ShootingTest, DryMagazineAndReserveOfferTheAdvertForFiveSeconds) {
    Armed a = Rifle();
    a.shooting->curBullets = 0;
    a.shooting->carryingAmmo = 0;
    a.hub->shoot = true;
    Steps(7);  // the click, then the dry step one fire rate later
    EXPECT_TRUE(a.watchButton->activeSelf());
    EXPECT_TRUE(a.watchButton->transform().GetChild(1)->object().activeSelf());
    a.hub->shoot = false;
    world.Seconds(2.05f, 0.02f);
    EXPECT_TRUE(a.watchButton->activeSelf());
    EXPECT_FALSE(a.watchButton->transform().GetChild(1)->object().activeSelf());
    world.Seconds(3.0f, 0.02f);
    EXPECT_FALSE(a.watchButton->activeSelf());
    EXPECT_EQ(a.shooting->emptyClicks, 1);
}

TEST_F(ShootingTest, ShotgunCastsSeventeenRaysEachResolvedOnItsOwn) {
    Prefs::SetInt("WeaponSelectedIndex", 4);
    Armed a = MakeArmed();
    a.weapons->SwitchWeapon(1);
    ASSERT_EQ(a.weapons->CurrentWeaponID(), "ShotGun");
    auto& wall = Target("Wall", Vec3(0, 1.5f, 10), Vec3(12, 10, 1));
    a.hub->lookHitPosition = Vec3(0.2f, 1.5f, 9.5f);
    a.hub->shoot = true;
    Steps(1);
    EXPECT_EQ(a.shooting->raysCast, 17);
    EXPECT_EQ(wall.shots, 17);
    EXPECT_EQ(a.shooting->curBullets, 5);
}

TEST_F(ShootingTest, SniperRayGoesThroughTheScopeCentreNotFromTheMuzzle) {
    SceneObject& scopeCam = world.Create("ScopeCam");
    scopeCam.AddComponent<Camera>();
    scopeCam.transform().SetPosition(Vec3(20, 1.5f, 0));  // looks down +Z from x = 20
    auto& input = world.Create("Input").AddComponent<InputHandler>();
    input.sniperValues.SniperCameraObj = &scopeCam;
    Prefs::SetInt("WeaponSelectedIndex", 6);
    Armed a = MakeArmed();
    a.weapons->SwitchWeapon(1);
    ASSERT_EQ(a.weapons->CurrentWeaponID(), "Sniper");
    auto& muzzleLine = Target("OnTheMuzzleLine", Vec3(0.2f, 1.5f, 20));
    auto& scopeLine = Target("InTheScope", Vec3(20, 1.5f, 40));
    a.hub->lookHitPosition = Vec3(0.2f, 1.5f, 20);
    a.hub->shoot = true;
    Steps(1);
    EXPECT_EQ(scopeLine.shots, 1);
    EXPECT_EQ(muzzleLine.shots, 0);
}

TEST_F(ShootingTest, HitsGoToTheirTargetShowTheirImpactAndAreHeard) {
    SceneObject* blood = nullptr;
    SceneObject* dust = nullptr;
    Armed a = Rifle([&](Armed& arm) {
        blood = &world.Create("Blood");
        dust = &world.Create("Dust");
        arm.shooting->EnemyBloodEffect = blood;
        arm.shooting->BulletHitEffect = dust;
        arm.shooting->PlayerShootSound = 15;
        arm.shooting->PlayerHitShootSound = 5;
        arm.weapons->Weapons[5].WeaponDamage = 0.2f;
    });
    auto& soldier = Target("Soldier", Vec3(0.2f, 1.5f, 30));
    auto& nearPlayer = Target("NearPlayer", Vec3(-10, 1, 0));  // within 15 of the player
    auto& nearHit = Target("NearHit", Vec3(4, 1, 31));         // within 5 of the hit
    auto& deaf = Target("FarFromBoth", Vec3(-40, 1, 30));
    a.hub->shoot = true;
    Steps(1);
    EXPECT_EQ(soldier.shots, 1);
    EXPECT_FLOAT_EQ(soldier.health, 1 - 0.1f - 0.2f);  // the target's loss plus the weapon's
    EXPECT_NEAR(blood->transform().position().z, 29.5f, 0.1f);  // just off the surface
    EXPECT_TRUE(nearPlayer.alerted);
    EXPECT_TRUE(nearHit.alerted);
    EXPECT_FALSE(deaf.alerted);
    // A miss into the world shows the ground impact.
    soldier.object().SetActive(false);
    Box("Wall", Vec3(0, 1.5f, 50), Vec3(10, 10, 1));
    a.hub->lookHitPosition = Vec3(0.2f, 1.5f, 49.5f);
    Steps(6);
    EXPECT_NEAR(dust->transform().position().z, 49.5f, 0.1f);
}

TEST_F(ShootingTest, SilencedShotsAlertNobodyAndShowNoFlash) {
    Armed a = Rifle([](Armed& arm) { arm.weapons->Weapons[5].Silencer = true; });
    auto& near = Target("Near", Vec3(2, 1, 2));
    auto& soldier = Target("Soldier", Vec3(0.2f, 1.5f, 30));
    a.hub->shoot = true;
    Steps(1);
    EXPECT_EQ(soldier.shots, 1);
    EXPECT_FALSE(near.alerted);
    EXPECT_FALSE(soldier.alerted);
}

TEST_F(ShootingTest, KillOperationsReachTheTargetTheObjectBelongsTo) {
    Armed a = Rifle();
    auto& soldier = Target("Soldier", Vec3(0, 1, 10));
    SceneObject& head = world.Create("Head", &soldier.transform());
    a.shooting->HeadShootKill(head);
    a.shooting->EnemyDie(soldier.object());
    a.shooting->StealthKillFunc(soldier.object());
    a.shooting->EnemyDie(world.Create("Wall"));  // no target: nothing
    EXPECT_EQ(soldier.kills,
              (std::vector<KillKind>{KillKind::HeadShot, KillKind::Die, KillKind::Stealth}));
}

}  // namespace
}  // namespace tf::test
