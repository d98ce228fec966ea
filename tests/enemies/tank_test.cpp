// The tank's brain on a tank built in code like the template: the weapon it picks by range,
// how fast it turns with each, the damage steps its difficulty row sets, the counter both
// weapons share, and the turret-turning sound that follows its turning.
#include <functional>

#include "combat/stealth_kill.h"
#include "enemies/tank_field_of_view.h"
#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "platform/physics/primitive_colliders.h"
#include "soldier_fixture.h"

namespace tf::test {
namespace {

class TankTest : public SoldierTest {
protected:
    // `beforeStart` runs between the tank's creation and its start, as the gameplay scene's
    // bootstrap creates the player after a mission's enemies.
    TankFieldOfView& MakeTank(const Vec3& position, float yaw = 0,
                              const std::function<void()>& beforeStart = {}) {
        SceneObject& root = world.Create("Tank");
        root.SetActive(false);
        root.SetTag("Tank");
        root.SetLayer(FieldOfView::kSoldierLayer);
        root.transform().SetPosition(position);
        root.transform().SetRotation(EulerToQuat(Vec3(0, yaw, 0)));
        auto& box = root.AddComponent<BoxCollider>();
        box.center = Vec3(0, 0.9f, 0);
        box.size = Vec3(3.4f, 1.8f, 5.8f);
        SceneObject& muzzle = world.Create("Muzzle", &root.transform());
        muzzle.transform().SetLocalPosition(Vec3(0, 1.65f, 3.6f));
        SceneObject& sound = world.Create("TurretSound", &root.transform());
        turretSound = &sound.AddComponent<AudioSource>();
        turretSound->SetEnabled(false);
        flash = &world.Create("Flash", &muzzle.transform());
        flash->SetActive(false);
        TankFieldOfView& t = root.AddComponent<TankFieldOfView>();
        t.ShellSpawnPoint = &muzzle.transform();
        t.MainGunFlash = flash;
        t.TankGunRotation = &sound;
        t.viewRadius = 60;
        t.viewAngle = 120;
        t.HowManyShellDamagePlayer = 1;
        t.HowManyBulletsDamagePlayer = 1;
        root.SetActive(true);
        if (beforeStart) beforeStart();
        Steps(1);
        return t;
    }
    AudioSource* turretSound = nullptr;
    SceneObject* flash = nullptr;
};

TEST_F(TankTest, RangePicksTheWeaponAndTheMainGunWaitsFiveSeconds) {
    struct Case {
        float distance;
        bool shell;
    };
    for (Case c : {Case{8, false}, Case{15, false}, Case{15.5f, true}, Case{40, true}}) {
        SCOPED_TRACE(c.distance);
        MakePlayer(Vec3(0, 0, c.distance));
        TankFieldOfView& t = MakeTank(Vec3(0));
        t.FindVisibleTargets();
        EXPECT_TRUE(t.EnemySeesThePlayerStatic);
        EXPECT_FALSE(t.GoTowardsPlayer);
        EXPECT_EQ(t.TankFireShell, c.shell);
        EXPECT_EQ(t.IsScheduled("TankFire"), c.shell);
        Steps(2);  // the burst runs on the next frame
        EXPECT_EQ(playerBar->fillAmount == 1, c.shell) << "only the burst has landed yet";
        if (c.shell) {
            Seconds(4.8f);
            EXPECT_FALSE(flash->activeSelf());
            Seconds(0.3f);
            EXPECT_TRUE(flash->activeSelf()) << "the shell flash shows at the shot";
            Seconds(4.1f);
            EXPECT_FALSE(flash->activeSelf()) << "and hides 4 s later";
        }
        world.scene().Destroy(*player);
        world.scene().Destroy(t.object());
        Steps(1);
    }
}

TEST_F(TankTest, APlayerCreatedAfterTheTankIsFoundAtItsStartAndHurtByItsShells) {
    TankFieldOfView& t = MakeTank(Vec3(0), 0, [&] { MakePlayer(Vec3(0, 0, 30)); });
    t.HowManyShellDamagePlayer = 1;
    EXPECT_EQ(TankFieldOfView::PlayerAddress.get(), &player->transform());
    t.TankFire();
    EXPECT_LT(playerBar->fillAmount, 1.0f);
}

TEST_F(TankTest, TheShellFiresAtThePlayersPositionAtFiringTimeOnceForSeveralSightings) {
    MakePlayer(Vec3(0, 0, 30));
    TankFieldOfView& t = MakeTank(Vec3(0));
    t.HowManyShellDamagePlayer = 99;
    t.FindVisibleTargets();
    Seconds(1);
    t.FindVisibleTargets();                            // a second sighting before the first shell
    player->transform().SetPosition(Vec3(12, 0, 28));  // out of the line it was seen on
    Seconds(4.2f);
    EXPECT_EQ(t.BulletHitCounter, 1) << "one shell, on the player where it stands now";
}

// Each collider of the player in sight is a sighting, and each shell one hit: however many the
// scans saw, a tank lands one shell step per shell, a shell at most every 5 s and a scan.
TEST_F(TankTest, APlayerOfSeveralCollidersTakesOneShellStepPerShell) {
    MakePlayer(Vec3(0, 0, 30));
    for (float x : {-0.4f, 0.4f}) {
        SceneObject& part = world.Create("Hitbox", &player->transform());
        part.SetTag("Player");
        part.SetLayer(FieldOfView::kPlayerLayer);
        part.transform().SetLocalPosition(Vec3(x, 1.2f, 0));
        part.AddComponent<BoxCollider>().size = Vec3(0.3f, 0.6f, 0.3f);
    }
    MakeTank(Vec3(0));  // threshold 1: every shell hit is a step
    std::vector<double> shells;
    float fill = playerBar->fillAmount;
    while (Time::time() < 14 && !playerHealth->IsDead()) {
        Steps(1);
        if (playerBar->fillAmount == fill) continue;
        EXPECT_NEAR(fill - playerBar->fillAmount, 0.35f, 1e-5f) << "one step at " << Time::time();
        fill = playerBar->fillAmount;
        shells.push_back(Time::time());
    }
    ASSERT_EQ(shells.size(), 2u);
    EXPECT_NEAR(shells[0], TankFieldOfView::kScanPeriod + TankFieldOfView::kShellDelay, 0.1);
    const double gap = shells[1] - shells[0];
    EXPECT_GE(gap, TankFieldOfView::kShellDelay);
    EXPECT_LE(gap, TankFieldOfView::kShellDelay + TankFieldOfView::kScanPeriod + 0.05);
}

TEST_F(TankTest, TheMainGunTurnsSlowlyAndTheMachineGunSnaps) {
    for (bool shell : {true, false}) {
        SCOPED_TRACE(shell);
        MakePlayer(Vec3(shell ? 30.0f : 10.0f, 0, 0.01f));  // due right of a tank facing +Z
        TankFieldOfView& t = MakeTank(Vec3(0));
        t.viewAngle = 360;
        t.FindVisibleTargets();
        t.Cancel("TankFire");
        t.Cancel("MachineGunFire");
        Steps(1);
        const float yaw = t.transform().eulerAngles().y;
        if (shell) {
            // One physics step turns it by the step's share (0.02) of the way: about 1.8 of 90.
            EXPECT_GT(yaw, 0.5f);
            EXPECT_LT(yaw, 4.0f);
            Seconds(1);  // about 1 - 0.98^50 of the way
            EXPECT_GT(t.transform().eulerAngles().y, 45);
            EXPECT_LT(t.transform().eulerAngles().y, 75);
        } else {
            EXPECT_NEAR(yaw, 90, 0.5f);
        }
        world.scene().Destroy(*player);
        world.scene().Destroy(t.object());
        Steps(1);
    }
}

TEST_F(TankTest, TheDifficultyRowSetsRadiusAndStepsAndThreeShellStepsEmptyTheBar) {
    GameStates& row = DifficultyRow(1);
    row.TankFieldOfView = 45;
    row.HowManyShellDamagePlayer = 2;
    row.HowManyBulletDamagePlayer = 4;
    MakePlayer(Vec3(0, 0, 30));
    TankFieldOfView& t = MakeTank(Vec3(0));
    EXPECT_EQ(t.viewRadius, 45);
    EXPECT_EQ(t.HowManyShellDamagePlayer, 2);
    EXPECT_EQ(t.HowManyBulletsDamagePlayer, 4);
    // Helmet and armour do not soften a tank.
    Write(pref::kHelmet, 1);
    Write(pref::kArmor, 1);
    const float expected[] = {1, 1, 0.65f, 0.65f, 0.30f};
    for (float e : expected) {
        EXPECT_NEAR(playerBar->fillAmount, e, 1e-5f);
        t.TankFire();
    }
    EXPECT_NEAR(playerBar->fillAmount, 0.30f, 1e-5f);
    EXPECT_FALSE(playerHealth->IsDead());
    t.TankFire();
    EXPECT_TRUE(playerHealth->IsDead());
}

TEST_F(TankTest, BothWeaponsShareTheCounterAndTheScoringWeaponsThresholdDecides) {
    MakePlayer(Vec3(0, 0, 12));
    TankFieldOfView& t = MakeTank(Vec3(0));
    t.HowManyShellDamagePlayer = 2;
    t.HowManyBulletsDamagePlayer = 3;
    t.MachineGunFire();  // 1
    EXPECT_EQ(playerBar->fillAmount, 1);
    t.TankFire();  // 2 >= 2: a shell step
    EXPECT_NEAR(playerBar->fillAmount, 0.65f, 1e-5f);
    EXPECT_EQ(t.BulletHitCounter, 0);
    t.MachineGunFire();
    t.MachineGunFire();
    t.MachineGunFire();  // 3 >= 3: a burst step
    EXPECT_NEAR(playerBar->fillAmount, 0.64f, 1e-5f);
}

TEST_F(TankTest, CoverAndTheConeKeepItQuietAndOnlyThePlayerAlertsIt) {
    MakePlayer(Vec3(0, 0, 30));
    TankFieldOfView& t = MakeTank(Vec3(0));
    Wall(Vec3(0, 1.5f, 10), Vec3(6, 4, 0.5f), 10);
    Steps(1);
    t.FindVisibleTargets();
    EXPECT_FALSE(t.EnemySeesThePlayerStatic) << "behind a wall";
    player->transform().SetPosition(Vec3(0, 0, -30));
    Steps(1);
    t.FindVisibleTargets();
    EXPECT_FALSE(t.EnemySeesThePlayerStatic) << "behind the tank";
    // A dead body (layer 16) right in front is nothing to a tank.
    SceneObject& body = Wall(Vec3(2, 0.5f, 6), Vec3(1, 1, 1), FieldOfView::kDeadBodyLayer);
    (void)body;
    t.targetMask = LayerMask((1u << 8) | (1u << 9) | (1u << 16));
    Steps(1);
    t.FindVisibleTargets();
    EXPECT_FALSE(t.EnemySeesThePlayerStatic);
}

TEST_F(TankTest, AnAlertedTankAlertsAnotherInItsRadius) {
    MakePlayer(Vec3(0, 0, -40));  // behind both: neither sees it
    TankFieldOfView& a = MakeTank(Vec3(0));
    TankFieldOfView& b = MakeTank(Vec3(12, 0, 0));
    a.EnemySeesThePlayerStatic = true;
    a.FindVisibleTargets();
    EXPECT_TRUE(b.EnemySeesThePlayerStatic);
    EXPECT_TRUE(b.GoTowardsPlayer) << "a relay changes nothing else";
}

TEST_F(TankTest, TheTurretSoundStartsHalfASecondIntoATurnAndStopsWhenItIsStill) {
    MakePlayer(Vec3(30, 0, 0.01f));
    TankFieldOfView& t = MakeTank(Vec3(0));
    t.viewAngle = 360;
    Steps(2);
    EXPECT_FALSE(turretSound->enabled()) << "standing still";
    t.FindVisibleTargets();  // the main gun: a slow turn of several seconds
    t.Cancel("TankFire");
    Seconds(0.4f);
    EXPECT_FALSE(turretSound->enabled());
    Seconds(0.2f);
    EXPECT_TRUE(turretSound->enabled());
    Seconds(1);
    EXPECT_TRUE(turretSound->enabled()) << "still turning";
    t.target.reset();  // stops turning
    Seconds(0.7f);
    EXPECT_FALSE(turretSound->enabled());
}

TEST_F(TankTest, NoticingThePlayerCutsATakedownShort) {
    MakePlayer(Vec3(0, 0, 30));
    SceneObject& reach = world.Create("Takedown", &player->transform());
    auto& kill = reach.AddComponent<StealthKill>();
    TankFieldOfView& t = MakeTank(Vec3(0));
    kill.Stealthkill = true;
    t.FindVisibleTargets();
    EXPECT_FALSE(kill.Stealthkill);
}

TEST_F(TankTest, ADisabledTankIsPassive) {
    MakePlayer(Vec3(0, 0, 20));
    TankFieldOfView& t = MakeTank(Vec3(0));
    t.SetEnabled(false);
    Seconds(2);
    EXPECT_FALSE(t.EnemySeesThePlayerStatic);
    t.SetEnabled(true);
    Seconds(0.8f);
    EXPECT_TRUE(t.EnemySeesThePlayerStatic);
}

}  // namespace
}  // namespace tf::test
