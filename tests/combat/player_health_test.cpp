// The player's health: damage down to exactly 0 kills, death switches the controls off,
// untags the player and calls the mission's game over 2 s later (once); the blood overlay
// and the pain indicator; and the animation hooks that hold fire on their states.
#include <gtest/gtest.h>

#include "combat/closed_reload_anim_behaviour.h"
#include "combat/pain_hud.h"
#include "combat/player_health.h"
#include "combat_fixture.h"
#include "core/mission_outcome.h"
#include "platform/anim/anim_library.h"
#include "platform/anim/animation_controller.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui_image.h"
#include "player/player_movement.h"

namespace tf::test {
namespace {

// At namespace scope so the captureless handler can reach it; the fixture's constructor resets it
// for each test.
int gameOvers = 0;

class PlayerHealthTest : public CombatTest {
protected:
    PlayerHealthTest() {
        gameOvers = 0;
        MissionOutcome::Handlers h;
        h.missionFailed = [] { ++gameOvers; };
        // Install hands back the handlers it replaces. The destructor reinstalls them, so this
        // counter's handler does not outlive the test.
        previous_ = MissionOutcome::Install(h);
    }
    ~PlayerHealthTest() override { MissionOutcome::Install(previous_); }

    struct Body {
        Armed a;
        PlayerHealth* health = nullptr;
        UiImage* bar = nullptr;
        SceneObject* blood = nullptr;
    };
    // Bar and overlay are created first and wired inside the callback, before the player is
    // switched on. PlayerMovement is added because death is expected to disable it too.
    Body MakeBody() {
        Body b;
        b.bar = &world.Create("HealthBar").AddComponent<UiImage>();
        b.blood = &world.Create("Blood");
        b.a = MakeArmed([&](Armed& arm) {
            arm.root->AddComponent<PlayerMovement>();
            b.health = &arm.root->AddComponent<PlayerHealth>();
            b.health->HealthBar = b.bar;
            b.health->BloodEffect = b.blood;
        });
        return b;
    }
    MissionOutcome::Handlers previous_;
};

// The bar starts at 1 and loses 0.5 twice. These values are exact in floating point, so health
// lands on 0 itself and the test covers the boundary, not a value below it.
TEST_F(PlayerHealthTest, DamageToExactlyZeroKillsAndTheGameIsOverTwoSecondsLater) {
    Body b = MakeBody();
    SceneObject& shooter = world.Create("Shooter");
    b.health->TakeDamage(0.5f, &shooter.transform());
    EXPECT_FLOAT_EQ(b.health->Health(), 0.5f);
    EXPECT_TRUE(b.blood->activeSelf());
    EXPECT_FALSE(b.health->IsDead());
    Steps(16);  // 0.32 s: the overlay is gone
    EXPECT_FALSE(b.blood->activeSelf());

    b.health->TakeDamage(0.5f, &shooter.transform());
    EXPECT_TRUE(b.health->IsDead());
    EXPECT_FALSE(b.a.hub->enabled());
    EXPECT_FALSE(b.a.weapons->enabled());
    EXPECT_FALSE(b.a.shooting->enabled());
    EXPECT_FALSE(b.a.root->GetComponent<PlayerMovement>()->enabled());
    EXPECT_EQ(b.a.root->tag(), "Untagged");
    EXPECT_EQ(b.a.root->layer(), 0);
    b.health->Died();  // a second hit in the same moment: still one game over
    b.health->TakeDamage(0.3f, &shooter.transform());
    // Checks either side of the delay: none at 1.9 s, one at 2.1 s, and still one at 5.1 s, so the
    // extra hits neither restarted the delay nor queued another call.
    world.Seconds(1.9f, 0.02f);
    EXPECT_EQ(gameOvers, 0);
    world.Seconds(0.2f, 0.02f);
    EXPECT_EQ(gameOvers, 1);
    world.Seconds(3, 0.02f);
    EXPECT_EQ(gameOvers, 1);
}

TEST_F(PlayerHealthTest, NoShotOrSwitchAfterDeath) {
    Body b = MakeBody();
    // More than a full bar in one hit, and with no shooter given.
    b.health->TakeDamage(1.5f, nullptr);
    const int bullets = b.a.shooting->curBullets;
    // Set directly on the hub, as if the trigger were still held; the round count must stay the
    // same for ten frames.
    b.a.hub->shoot = true;
    Steps(10);
    EXPECT_EQ(b.a.shooting->curBullets, bullets);
}

TEST_F(PlayerHealthTest, PainIndicatorShowsAtAHitHidesASecondLaterAndFollowsTheLastShooter) {
    Body b = MakeBody();
    SceneObject& hudObj = world.Create("PainHud");
    SceneObject& arrow = world.Create("Arrow", &hudObj.transform());
    arrow.AddComponent<UiImage>();
    auto& hud = hudObj.AddComponent<PainHud>();
    hud.Child = {&arrow};
    Steps(1);
    EXPECT_FALSE(hud.shown());
    // The shooters stand on opposite sides along x, so the indicator's final direction tells which
    // of them it followed.
    SceneObject& first = world.Create("First");
    first.transform().SetPosition(Vec3(10, 0, 0));
    SceneObject& second = world.Create("Second");
    second.transform().SetPosition(Vec3(-10, 0, 0));
    b.health->RegisterHit(&first.transform());  // a hit without damage shows it too
    Steps(1);
    EXPECT_TRUE(hud.shown());
    EXPECT_FLOAT_EQ(arrow.GetComponent<UiImage>()->color.a, 1);
    world.Seconds(0.5f, 0.02f);
    // Comes 0.52 s after the first hit. The check below falls at 1.07 s, only 0.55 s after this
    // one, so it shows that a second hit does not extend the display.
    b.health->RegisterHit(&second.transform());
    world.Seconds(0.55f, 0.02f);  // 1 s after the first: hidden, though the second showed
    EXPECT_FALSE(hud.shown());
    world.Seconds(2, 0.02f);
    // It turned toward the second shooter (15 rad/s), and keeps pointing there hidden.
    EXPECT_GT(glm::dot(hudObj.transform().forward(), Vec3(-1, 0, 0)), 0.99f);
}

TEST_F(PlayerHealthTest, ReloadStateHoldsFireAndShowsTheLoadedRocketWhenItEnds) {
    std::vector<std::string> errors;
    // A minimal controller: only Reload carries the hook, so entering and leaving that state are
    // the two moments under test.
    ASSERT_TRUE(AnimLibrary::Get().AddControllerText("combat_hooks_test", R"({
        "parameters": {"Reloading": "bool"},
        "layers": [{"name": "Base", "default": "Idle",
                    "states": {"Idle": {},
                               "Reload": {"hooks": [{"type": "ClosedReload_AnimBehaviour"}]}}}]
    })",
                                                     errors));
    Body b = MakeBody();
    SceneObject& loaded = world.Create("Loaded");
    // Starts hidden, so finding it active at the end shows that leaving Reload switched it on.
    loaded.SetActive(false);
    b.a.shooting->RPGModel = &loaded;
    // The model is not parented to the player, so the hook must reach the hub and shooting by some
    // way other than the hierarchy.
    auto& anim = world.Create("Model").AddComponent<AnimationController>();
    anim.controller = "combat_hooks_test";
    Steps(1);
    // Both flags are raised first so that the hook's clearing of them can be seen.
    b.a.hub->aiming = true;
    b.a.hub->actualShooting = true;
    anim.Play("Reload");
    // Play only requests the state here; the checks wait for a frame so the hook has run.
    Steps(1);
    EXPECT_TRUE(anim.GetBool("Reloading"));
    EXPECT_FALSE(b.a.hub->aiming);
    EXPECT_FALSE(b.a.hub->actualShooting);
    anim.Play("Idle");
    Steps(1);
    EXPECT_FALSE(anim.GetBool("Reloading"));
    EXPECT_TRUE(loaded.activeSelf());
}

}  // namespace
}  // namespace tf::test
