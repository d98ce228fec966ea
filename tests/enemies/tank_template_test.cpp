// The tank as content builds it: the template's brain wired to its muzzle, flash and turret
// sound; a rocket that touches the solid hull does nothing, one that enters the trigger volume
// wrecks it (the burning wreck shown, the gun dropped, the tank gone) and counts toward the
// mission's tank objective.
#include <gtest/gtest.h>

#include <memory>

#include "combat/rocket_launcher.h"
#include "enemies/tank_field_of_view.h"
#include "missions/tank_count.h"
#include "platform/audio/audio_source.h"
#include "platform/content/content_library.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "testkit/played_world.h"

namespace tf {
namespace {

class TankTemplateTest : public ::testing::Test {
protected:
    // The constructor reports each content error as an ordinary test failure, then throws if the
    // template is null. A fatal ASSERT can't be used in a constructor, and going on would
    // dereference the null template below.
    TankTemplateTest() {
        std::vector<std::string> errors = world.problems();
        SceneObject* original = ContentLibrary::Get().Template("Tank", errors);
        for (const auto& e : errors) ADD_FAILURE() << e;
        if (!original) throw std::runtime_error("no Tank template");
        // This parent carries the counter, and its name is the first part of the path
        // "Tanks/Tank/Body", so renaming it breaks every lookup in these tests.
        SceneObject& tanks = world.scene().CreateObject("Tanks");
        count = &tanks.AddComponent<TankCount>();
        count->KillAllEnemies = true;
        group =
            &world.scene().Spawn(*original, Vec3(0, 0, 20), Quat(1, 0, 0, 0), &tanks.transform());
        // The body is looked up only after two frames of 0.02 s, so each test starts from a tank
        // and a counter that have already run. A failed lookup leaves null, which is why both
        // tests assert it first.
        world.Frames(2, 0.02f);
        body = world.scene().Find("Tanks/Tank/Body");
    }
    // Returns the first of the body's colliders whose trigger flag matches, or null if there is
    // none. It needs a non-null body.
    Collider* BodyCollider(bool trigger) {
        for (Collider* c : body->GetComponents<Collider>())
            if (c->isTrigger == trigger) return c;
        return nullptr;
    }

    test::PlayedWorld world{{.systems = test::kPhysicsSystem, .bindings = false}};
    TankCount* count = nullptr;
    SceneObject* group = nullptr;
    SceneObject* body = nullptr;
};

TEST_F(TankTemplateTest, TheTemplateIsWiredAsTheRocketAndTheBrainExpect) {
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->CompareTag("Tank"));
    EXPECT_EQ(body->layer(), 9);
    EXPECT_FALSE(group->transform().GetChild(0)->object().activeSelf()) << "the wreck waits";
    // Children are reached by index here and in the line above, so reordering them in the template
    // fails the test even when every object is still present.
    EXPECT_EQ(body->transform().GetChild(1)->GetChild(0)->object().name(), "DestroyedGun");
    auto* fov = body->GetComponent<TankFieldOfView>();
    ASSERT_NE(fov, nullptr);
    EXPECT_TRUE(fov->ShellSpawnPoint && fov->MainGunFlash && fov->TankGunRotation);
    EXPECT_FALSE(fov->MachineGunShellMuzzle.empty());
    EXPECT_TRUE(fov->TankGunSound && fov->TankMachineGunSound);
    // The sound source has to sit on the very object that TankGunRotation refers to, not merely
    // somewhere below the tank.
    EXPECT_NE(fov->TankGunRotation->GetComponent<AudioSource>(), nullptr);
    EXPECT_FALSE(fov->MainGunFlash->activeSelf());
    EXPECT_EQ(count->Counter, 1);
}

TEST_F(TankTemplateTest, ARocketInTheTriggerWrecksItAndCountsForTheObjective) {
    ASSERT_NE(body, nullptr);
    SceneObject& r1 = world.scene().CreateObject("Rocket");
    auto& hull = r1.AddComponent<RocketLauncher>();
    // Both hits are delivered by calling the rocket's callbacks directly, so the test needs no
    // flight and no simulated contact. Only the collider of this collision is filled in.
    Collision touch;
    touch.collider = BodyCollider(false);
    ASSERT_NE(touch.collider, nullptr);
    hull.OnContact(touch);
    EXPECT_FALSE(hull.exploded()) << "the solid hull does not set it off";

    SceneObject& r2 = world.scene().CreateObject("Rocket");
    auto& rocket = r2.AddComponent<RocketLauncher>();
    Collider* trigger = BodyCollider(true);
    ASSERT_NE(trigger, nullptr);
    rocket.OnTriggerEnter(*trigger);
    EXPECT_TRUE(rocket.exploded());
    // The explosion flag is set by the time the callback returns, but the scene is inspected a
    // frame later. From here on `body` must not be used, as the tank it pointed to is gone.
    world.Frames(1, 0.02f);
    EXPECT_EQ(world.scene().Find("Tanks/Tank/Body"), nullptr);
    SceneObject* wreck = world.scene().Find("Tanks/Tank/Wreck");
    ASSERT_NE(wreck, nullptr);
    EXPECT_TRUE(wreck->activeInHierarchy());
    EXPECT_NE(world.scene().Find("Tanks/Tank/Wreck/Fire"), nullptr);
    // The gun began as a grandchild of the body, so finding it when the body can't be found shows
    // that it outlives the tank.
    EXPECT_NE(world.scene().Find("DestroyedGun"), nullptr) << "the gun drops off";
    EXPECT_EQ(count->Counter, 0);
}

}  // namespace
}  // namespace tf
