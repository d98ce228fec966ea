// Rockets and grenades: the launcher's magazine and its silent empty step, the rocket's
// steering toward the view, its lifetime, the blast radius and a struck tank's wreck; the
// grenade's count, its throw and its fuse from the first contact that is not the player.
#include <gtest/gtest.h>

#include "combat/gernade_blast.h"
#include "combat/gernade_input_handler.h"
#include "combat/rocket_launcher.h"
#include "combat_fixture.h"
#include "core/mission_outcome.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_text.h"

namespace tf::test {
namespace {

int tanksDestroyed = 0;

class BlastTest : public CombatTest {
protected:
    BlastTest() : library_("templates") {
        library_.SetTemplateLibrary(true);
        tanksDestroyed = 0;
        MissionOutcome::Handlers h;
        h.tankDestroyed = [](SceneObject&) { ++tanksDestroyed; };
        previous_ = MissionOutcome::Install(h);
        camera_ = &world.Create("Main Camera");
        camera_->SetTag("MainCamera");
        camera_->AddComponent<Camera>();
        camera_->transform().SetPosition(Vec3(0, 1.5f, -1));
    }
    ~BlastTest() override { MissionOutcome::Install(previous_); }

    SceneObject& RocketTemplate() {
        SceneObject& r = library_.CreateObject("Rocket");
        auto& body = r.AddComponent<PhysicsBody>();
        body.useGravity = false;
        r.AddComponent<SphereCollider>().radius = 0.1f;
        r.AddComponent<RocketLauncher>();
        return r;
    }
    SceneObject& GrenadeTemplate() {
        SceneObject& g = library_.CreateObject("Grenade");
        g.AddComponent<PhysicsBody>().mass = 0.5f;
        g.AddComponent<SphereCollider>().radius = 0.08f;
        g.AddComponent<GernadeBlast>().throwForce = 4;
        return g;
    }
    // The launcher carried second and in hand, with its rocket template.
    Armed Launcher() {
        Prefs::SetInt("WeaponSelectedIndex", 7);
        SceneObject& tpl = RocketTemplate();
        Armed a = MakeArmed([&](Armed& arm) {
            arm.shooting->RPGPrefab = &tpl;
            arm.shooting->RPGModel = &world.Create("LoadedRocket", &arm.root->transform());
        });
        a.weapons->SwitchWeapon(1);
        a.hub->lookHitPosition = Vec3(0, 1.5f, 99);
        return a;
    }
    template <class T>
    std::vector<T*> All() {
        return world.scene().FindComponents<T>();
    }

    Scene library_;
    SceneObject* camera_ = nullptr;
    MissionOutcome::Handlers previous_;
};

TEST_F(BlastTest, LauncherFiresPacedRocketsAndReloadsSilently) {
    Armed a = Launcher();
    ASSERT_EQ(a.weapons->CurrentWeaponID(), "RPG");
    a.hub->shoot = true;
    Steps(1);
    EXPECT_EQ(All<RocketLauncher>().size(), 1u);
    EXPECT_FALSE(a.shooting->RPGModel->activeSelf());
    EXPECT_EQ(a.shooting->curBullets, 0);
    EXPECT_EQ(a.shooting->raysCast, 0);  // rockets cast no ray
    int steps = 0;
    while (a.shooting->curBullets == 0 && steps < 200) Steps(1), ++steps;
    // One fire rate (1 s) later the first empty step reloads one rocket of the two in reserve.
    EXPECT_GE(steps, 50);
    EXPECT_LE(steps, 62);
    EXPECT_EQ(a.shooting->curBullets, 1);
    EXPECT_EQ(Text(a.counter), "1/1");
    EXPECT_TRUE(HandleShooting::ReloadWait);
    Steps(12);
    EXPECT_TRUE(HandleShooting::ReloadWait);
    Steps(4);  // the fire button rests only 0.3 s
    EXPECT_FALSE(HandleShooting::ReloadWait);
    EXPECT_EQ(a.shooting->emptyClicks, 0);
}

// Taps, as a player fires: the first empties the tube, the next one reloads it (no press goes on
// a silent empty step) and the one after the short rest sends the second rocket.
TEST_F(BlastTest, TheSecondRocketGoesWithTheTapAfterTheReload) {
    Armed a = Launcher();
    auto tap = [&] {
        a.hub->shoot = true;
        Steps(1);
        a.hub->shoot = false;
        Steps(1);
    };
    tap();
    ASSERT_EQ(All<RocketLauncher>().size(), 1u);
    world.Seconds(1.3f, 0.02f);
    tap();
    EXPECT_EQ(a.shooting->curBullets, 1);
    EXPECT_EQ(All<RocketLauncher>().size(), 1u);
    world.Seconds(0.4f, 0.02f);
    tap();
    EXPECT_EQ(All<RocketLauncher>().size(), 2u);
    EXPECT_EQ(a.shooting->curBullets, 0);
}

TEST_F(BlastTest, RocketSteersTowardTheViewPointAndFliesThere) {
    Armed a = Launcher();
    a.hub->shoot = true;
    Steps(1);
    a.hub->shoot = false;
    ASSERT_EQ(All<RocketLauncher>().size(), 1u);
    RocketLauncher& rocket = *All<RocketLauncher>()[0];
    Steps(1);
    const Vec3 view = camera_->GetComponent<Camera>()->ViewportToWorldPoint(Vec3(0.5f, 0.5f, 100));
    const Vec3 to = glm::normalize(view - rocket.transform().position());
    EXPECT_GT(glm::dot(rocket.transform().forward(), to), 0.999f);
    // The camera turns 30° right: the rocket turns and flies the new way.
    camera_->transform().SetEulerAngles(Vec3(0, 30, 0));
    Steps(2);
    const Vec3 view2 = camera_->GetComponent<Camera>()->ViewportToWorldPoint(Vec3(0.5f, 0.5f, 100));
    const Vec3 to2 = glm::normalize(view2 - rocket.transform().position());
    EXPECT_GT(glm::dot(rocket.transform().forward(), to2), 0.999f);
    const Vec3 v = rocket.GetComponent<PhysicsBody>()->velocity();
    EXPECT_GT(glm::length(v), 5.0f);
    EXPECT_GT(glm::dot(glm::normalize(v), to2), 0.99f);
}

// From the frame it leaves the launcher the rocket points along its flight, level with the
// world's up (no roll, never backwards or on its side), whichever way the view looks: toward
// the view point, or without a camera along the player's facing, the way it is pushed.
TEST_F(BlastTest, RocketPointsAlongItsFlightWithTheWorldUpKept) {
    struct Aim {
        const char* name;
        Vec3 euler;  // the camera's, or the player's without one
        bool camera;
    };
    const Aim aims[] = {{"level", Vec3(0), true},
                        {"up", Vec3(-40, 0, 0), true},
                        {"down", Vec3(35, 0, 0), true},
                        {"sideways", Vec3(0, 90, 0), true},
                        {"up and left", Vec3(-25, -60, 0), true},
                        {"no camera, turned right", Vec3(0, 90, 0), false}};
    for (const Aim& aim : aims) {
        SCOPED_TRACE(aim.name);
        camera_->SetActive(aim.camera);
        camera_->transform().SetEulerAngles(aim.camera ? aim.euler : Vec3(0));
        Armed a = Launcher();
        if (!aim.camera) a.root->transform().SetEulerAngles(aim.euler);
        auto* cam = camera_->GetComponent<Camera>();
        auto flight = [&](const Transform& rocket) {
            if (!aim.camera) return a.root->transform().forward();
            const Vec3 view = cam->ViewportToWorldPoint(Vec3(0.5f, 0.5f, 100));
            return glm::normalize(view - rocket.position());
        };
        a.hub->lookHitPosition = aim.camera ? cam->ViewportToWorldPoint(Vec3(0.5f, 0.5f, 99))
                                            : a.root->transform().forward() * 99.0f;
        a.hub->shoot = true;
        Steps(1);
        a.hub->shoot = false;
        ASSERT_EQ(All<RocketLauncher>().size(), 1u);
        const Transform& rocket = All<RocketLauncher>()[0]->transform();
        for (int frame = 0; frame < 3; ++frame) {
            SCOPED_TRACE(frame);
            EXPECT_GT(glm::dot(rocket.forward(), flight(rocket)), 0.999f);
            EXPECT_NEAR(rocket.right().y, 0, 1e-4f) << "no roll";
            EXPECT_GT(rocket.up().y, 0) << "not upside down";
            const Vec3 v = rocket.GetComponent<PhysicsBody>()->velocity();
            if (glm::length(v) > 1e-3f) {
                EXPECT_GT(glm::dot(glm::normalize(v), rocket.forward()), 0.999f);
            }
            Steps(1);
        }
        world.scene().Destroy(rocket.object());
        world.scene().Destroy(*a.root);
        Steps(1);
    }
}

TEST_F(BlastTest, RocketThatHitsNothingIsGoneAfterSevenSecondsWithoutABlast) {
    Armed a = Launcher();
    auto& bystander = Target("Bystander", Vec3(40, 1, 40));
    a.hub->shoot = true;
    Steps(1);
    a.hub->shoot = false;
    world.Seconds(6.9f, 0.02f);
    EXPECT_EQ(All<RocketLauncher>().size(), 1u);
    world.Seconds(0.2f, 0.02f);
    EXPECT_EQ(All<RocketLauncher>().size(), 0u);
    EXPECT_TRUE(bystander.alive);
    EXPECT_EQ(bystander.noises, 0);
}

TEST_F(BlastTest, RocketBlastKillsSoldiersWithinThirtyAndAlertsWithinFifty) {
    Armed a = Launcher();
    Box("Wall", Vec3(0, 1.5f, 20), Vec3(20, 10, 1));
    auto& near = Target("Near", Vec3(0, 1, 48));  // 28.5 beyond the wall's face
    auto& far = Target("Far", Vec3(0, 1, 52));    // 32.5
    auto& tank = Target("TankLike", Vec3(5, 1, 20));
    tank.soldier = false;  // tanks die only when struck
    a.hub->shoot = true;
    Steps(1);
    a.hub->shoot = false;
    world.Seconds(2, 0.02f);
    EXPECT_EQ(All<RocketLauncher>().size(), 0u);
    EXPECT_FALSE(near.alive);
    EXPECT_TRUE(far.alive);
    EXPECT_EQ(far.noises, 1);  // heard, within 50
    EXPECT_TRUE(tank.alive);
    EXPECT_EQ(tanksDestroyed, 0);  // a wall is no tank
}

TEST_F(BlastTest, TankIsWreckedThroughItsTriggerNotItsHull) {
    // TankGroup: child 0 the wreck, then the tank (tag "Tank") whose child 1 holds the gun.
    SceneObject& group = world.Create("TankGroup");
    SceneObject& wreck = world.Create("Wreck", &group.transform());
    wreck.SetActive(false);
    SceneObject& tank = world.Create("Tank", &group.transform());
    tank.SetActive(false);
    tank.SetTag("Tank");
    tank.transform().SetPosition(Vec3(0, 1, 20));
    tank.AddComponent<BoxCollider>().size = Vec3(3, 2, 5);
    auto& volume = tank.AddComponent<BoxCollider>();
    volume.size = Vec3(4, 3, 6);
    volume.isTrigger = true;
    world.Create("Hull", &tank.transform());
    SceneObject& turret = world.Create("Turret", &tank.transform());
    SceneObject& gun = world.Create("DestroyedGun", &turret.transform());
    gun.SetActive(false);
    tank.SetActive(true);

    Armed a = Launcher();
    a.hub->shoot = true;
    Steps(1);
    a.hub->shoot = false;
    world.Seconds(2, 0.02f);
    EXPECT_EQ(tanksDestroyed, 1);
    EXPECT_TRUE(wreck.activeSelf());
    EXPECT_TRUE(gun.activeSelf());
    EXPECT_EQ(gun.transform().parent(), nullptr);  // dropped off the turret
    EXPECT_EQ(world.scene().Find("TankGroup/Tank"), nullptr);
}

TEST_F(BlastTest, RocketOnASolidTankHullDoesNotExplode) {
    SceneObject& hull = Box("Tank", Vec3(0, 1.5f, 15), Vec3(4, 4, 4));
    hull.SetTag("Tank");
    Armed a = Launcher();
    a.hub->shoot = true;
    Steps(1);
    a.hub->shoot = false;
    world.Seconds(1.5f, 0.02f);
    ASSERT_EQ(All<RocketLauncher>().size(), 1u);
    EXPECT_FALSE(All<RocketLauncher>()[0]->exploded());
    EXPECT_EQ(tanksDestroyed, 0);
}

TEST_F(BlastTest, GrenadeButtonSpendsOneAndThrowsItLater) {
    SceneObject& tpl = GrenadeTemplate();
    Armed a = MakeArmed();
    auto& count = world.Create("Count").AddComponent<UiText>();
    SceneObject& hand = world.Create("GrenadeInHand");
    hand.SetActive(false);
    auto& g = a.root->AddComponent<GernadeInputHandler>();
    g.Gernade = &tpl;
    g.GernadeInstantiatePoint = &world.Create("ThrowPoint", &a.root->transform());
    g.GernadeModelInHand = &hand;
    g.HowMuchGernade = 1;
    g.HowMuchGernadeText = &count;
    Steps(1);
    EXPECT_EQ(count.text, "1");
    g.ThrowGernadeButtonFunc();
    EXPECT_EQ(count.text, "0");
    EXPECT_TRUE(hand.activeSelf());
    g.ThrowGernadeButtonFunc();  // none left: nothing
    EXPECT_EQ(g.HowMuchGernade, 0);
    world.Seconds(1.9f, 0.02f);
    EXPECT_EQ(All<GernadeBlast>().size(), 0u);
    world.Seconds(0.1f, 0.02f);
    EXPECT_EQ(All<GernadeBlast>().size(), 1u);
}

TEST_F(BlastTest, GrenadeFuseStartsAtTheFirstContactThatIsNotThePlayer) {
    MakeArmed();
    SceneObject& tpl = GrenadeTemplate();
    tpl.GetComponent<GernadeBlast>()->throwForce = 0;
    Box("Ground", Vec3(0, -0.5f, 0), Vec3(100, 1, 100));
    Box("PlayerPart", Vec3(0, 3, 0), Vec3(1, 0.2f, 1), StateManager::kPlayerLayer);
    auto& inside = Target("Inside", Vec3(15, 1, 0));
    auto& outside = Target("Outside", Vec3(30, 1, 0));
    auto& farAway = Target("FarAway", Vec3(60, 1, 0));
    SceneObject& grenade = world.scene().Spawn(tpl, Vec3(0, 3.5f, 0), Quat(1, 0, 0, 0));
    auto* blast = grenade.GetComponent<GernadeBlast>();
    // Lands on the player's part first (ignored), rolls off and drops onto the ground.
    grenade.GetComponent<PhysicsBody>()->SetVelocity(Vec3(1.5f, 0, 0));
    for (int i = 0; i < 200 && !blast->armed(); ++i) Steps(1);
    ASSERT_TRUE(blast->armed());
    EXPECT_LT(grenade.transform().position().y, 1.0f);  // armed on the ground, not the player
    world.Seconds(0.46f, 0.02f);
    EXPECT_TRUE(inside.alive);
    world.Seconds(0.08f, 0.02f);
    EXPECT_FALSE(inside.alive);
    EXPECT_TRUE(outside.alive);
    EXPECT_TRUE(outside.alerted);
    EXPECT_FALSE(farAway.alerted);
    EXPECT_EQ(All<GernadeBlast>().size(), 0u);
}

}  // namespace
}  // namespace tf::test
