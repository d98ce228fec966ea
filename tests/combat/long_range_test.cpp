// The player's rounds at range, with the real player and the real soldier: from the muzzle,
// which sits off the camera, a round must still land where the crosshair is at every distance
// the view draws; and the machine-gun nest of Hold the Line must see the field it defends.
#include <gtest/gtest.h>

#include "combat/handle_shooting.h"
#include "core/preference_keys.h"
#include "enemies/enemy_health.h"
#include "missions/game_manager.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui_image.h"
#include "player/input_handler.h"
#include "testkit/played_world.h"

namespace tf::test {
namespace {

class LongRangeTest : public ::testing::Test {
protected:
    ~LongRangeTest() override {
        Input::FeedMouseButton(0, false);
        Input::FeedMouseButton(1, false);
    }
    void Load(const char* name) {
        const bool loaded = world.Load(name);
        for (const auto& e : world.problems()) ADD_FAILURE() << e;
        ASSERT_TRUE(loaded);
        Steps(2);
    }
    void Steps(int n) { world.Frames(n, 0.02f); }

    PlayedWorld world;
};

// The proving ground cleared down to its ground and the player with the machine gun, aimed;
// a soldier stands on the crosshair's line at each distance and takes a short burst.
TEST_F(LongRangeTest, ABurstOnTheCrosshairHitsASoldierAtEveryDistanceInView) {
    Load("Proving");
    for (const char* n : {"Perimeter", "Range", "CameraWalls", "FullCovers", "HalfCovers",
                          "Obstacles", "Slope", "Props"})
        if (SceneObject* o = world.scene().Find(n)) world.scene().Destroy(*o);
    InputHandler* input = InputHandler::Instance.get();
    HandleShooting* shooting = HandleShooting::Instance.get();
    ASSERT_TRUE(input && shooting && input->sniperValues.MainCameraObj);
    Input::FeedMouseButton(1, true);
    Steps(40);
    const Transform& view = input->sniperValues.MainCameraObj->transform();
    const Vec3 eye = view.position();
    const Vec3 ahead = view.forward();
    // 110 and 140 lie past where the look ray used to end: a miss there aimed the rounds 20
    // ahead, and from the muzzle's offset they crossed the view line there and flew wide.
    for (float range : {20.0f, 60.0f, 110.0f, 140.0f}) {
        SCOPED_TRACE(::testing::Message() << range << " m");
        SceneObject* soldier = world.Spawn("Soldier", eye + ahead * range - Vec3(0, 1.1f, 0));
        ASSERT_TRUE(soldier) << ::testing::PrintToString(world.problems());
        Steps(1);
        auto* health = soldier->GetComponent<EnemyHealth>();
        ASSERT_TRUE(health && health->HealthBar);
        Input::FeedMouseButton(0, true);
        Steps(12);  // three rounds
        Input::FeedMouseButton(0, false);
        EXPECT_LT(health->HealthBar->fillAmount, 1.0f) << "the rounds went past him";
        world.scene().Destroy(*soldier);
        Steps(10);
    }
}

// Hold the Line, in machine-gun mode: from the gun's camera and muzzle the line to every
// attacker's start mark runs clear past the nest's own front (the wire, the escape line and
// its fence). The fence, 8 ahead of the nest and 2 high, stopped the look ray and every round
// aimed over it; the field's own cover further out may still hide a man.
TEST_F(LongRangeTest, TheMachineGunNestShootsOverItsOwnFront) {
    Write(pref::kLevelSelected, 5);
    Load("Level");
    InputHandler* input = InputHandler::Instance.get();
    HandleShooting* shooting = HandleShooting::Instance.get();
    auto managers = world.scene().FindComponents<GameManager>();
    ASSERT_TRUE(input && shooting && input->sniperValues.MainCameraObj &&
                shooting->bulletSpawnPoint && managers.size() == 1);
    managers[0]->MachineGunDelay_Aim();  // the nest in place, the wire screen open
    constexpr float kNestFront = 15;
    const LayerMask shot = HandleShooting::ShotLayers(input->layerMask);
    for (int i = 1; i <= 8; ++i) {
        const std::string name = "/Level_5/Enemies/Wave_" + std::to_string(i);
        SceneObject* soldier = world.scene().Find(name);
        ASSERT_NE(soldier, nullptr) << name;
        const Vec3 chest = soldier->transform().position() + Vec3(0, 1.1f, 0);
        for (const Transform* from :
             {&input->sniperValues.MainCameraObj->transform(), shooting->bulletSpawnPoint.get()}) {
            RaycastHit hit;
            ASSERT_TRUE(
                Physics::Raycast(from->position(), chest - from->position(), 200, shot, hit));
            EXPECT_GT(hit.distance, kNestFront)
                << name << " from " << from->object().name() << ": " << hit.object()->Path();
        }
    }
}

}  // namespace
}  // namespace tf::test
