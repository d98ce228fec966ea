// The Skirmish scene as the game builds and plays it: every soldier wired from its template
// (perception, health bar, follower, combat target), patrols that move, and a fight both ways:
// the player's rifle kills a soldier standing in its line of fire, and the soldiers that see the
// player shoot it dead.
#include <gtest/gtest.h>

#include <memory>

#include "combat/player_health.h"
#include "enemies/enemy_health.h"
#include "enemies/field_of_view.h"
#include "enemies/path_finding_follower.h"
#include "enemies/path_follow.h"
#include "enemies/soldier_target.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "testkit/played_world.h"

namespace tf {
namespace {

constexpr float kStep = 0.02f;

class SkirmishTest : public ::testing::Test {
protected:
    SkirmishTest() {
        for (const auto& e : world.problems()) ADD_FAILURE() << e;
        Steps(2);
        for (const char* name : kSoldiers) {
            SceneObject* s = world.scene().Find(std::string("Soldiers/") + name);
            if (!s) ADD_FAILURE() << name << " missing";
            soldiers.push_back(s);
        }
        SceneObject* p = world.scene().Find("PlayerGroup/Player");
        EXPECT_NE(p, nullptr);
        player = p ? p->GetComponent<PlayerHealth>() : nullptr;
        EXPECT_NE(player, nullptr);
    }
    ~SkirmishTest() override {
        Input::FeedMouseButton(0, false);
        Input::FeedMouseButton(1, false);
    }
    void Steps(int n) { world.Frames(n, kStep); }
    template <class F>
    bool StepUntil(F done, float seconds) {
        return world.FramesUntil(done, seconds, kStep);
    }

    static constexpr const char* kSoldiers[] = {
        "Soldier_Front_West", "Soldier_Front_East", "Soldier_Mid_Line",     "Soldier_West_Yard",
        "Soldier_East_Yard",  "Soldier_North_West", "Soldier_North_East",   "Soldier_Gate",
        "Soldier_Far_West",   "Soldier_Far_East",   "Soldier_Close_Walker", "Soldier_Post"};
    test::PlayedWorld world{
        {.systems = test::kPlayerSystems | test::kNavSystem, .scene = "Skirmish"}};
    std::vector<SceneObject*> soldiers;
    PlayerHealth* player = nullptr;
};

TEST_F(SkirmishTest, TwelveSoldiersAreWiredAndThePatrolsWalk) {
    ASSERT_EQ(soldiers.size(), 12u);
    std::vector<Vec3> start;
    for (SceneObject* s : soldiers) {
        ASSERT_NE(s, nullptr);
        SCOPED_TRACE(s->name());
        EXPECT_EQ(s->tag(), "Enemy");
        EXPECT_EQ(s->layer(), FieldOfView::kSoldierLayer);
        auto* fov = s->GetComponent<FieldOfView>();
        ASSERT_NE(fov, nullptr);
        EXPECT_EQ(fov->PlayerRef.get(), &player->object());
        EXPECT_TRUE(fov->EnemyHead && fov->EnemyHead->CompareTag("Head"));
        // The head volume sits seven levels below the root.
        int depth = 0;
        for (Transform* t = &fov->EnemyHead->transform(); t && t != &s->transform();
             t = t->parent())
            ++depth;
        EXPECT_EQ(depth, 7);
        EXPECT_TRUE(s->GetComponent<EnemyHealth>()->HealthBar);
        EXPECT_TRUE(CombatTargets::IsRegistered(*s->GetComponent<SoldierTarget>()));
        EXPECT_NE(s->transform().Find("EnemyBack"), nullptr);
        start.push_back(s->transform().position());
    }
    EXPECT_TRUE(soldiers.back()->GetComponent<PathFindingFollower>()->NotFollow);
    Steps(50);
    int moved = 0;
    for (std::size_t i = 0; i < soldiers.size(); ++i)
        moved += glm::distance(soldiers[i]->transform().position(), start[i]) > 0.5f;
    EXPECT_EQ(moved, 11) << "every patrol walks; the posted soldier stands";
}

// A ray at the head meets the head volume (a head shot), one at the chest the body capsule.
TEST_F(SkirmishTest, ShotsFindTheHeadAboveTheBody) {
    SceneObject* post = soldiers.back();
    auto* fov = post->GetComponent<FieldOfView>();
    ASSERT_TRUE(fov && fov->EnemyHead);
    const Vec3 head = fov->EnemyHead->transform().position();
    const Vec3 front = post->transform().forward();
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast(head + front * 5.0f, -front, 10, Physics::DefaultRaycastLayers(), hit));
    EXPECT_EQ(hit.object(), fov->EnemyHead.get());
    const Vec3 chest = post->transform().position() + Vec3(0, 1.1f, 0);
    ASSERT_TRUE(
        Physics::Raycast(chest + front * 5.0f, -front, 10, Physics::DefaultRaycastLayers(), hit));
    EXPECT_EQ(hit.object(), post);
}

TEST_F(SkirmishTest, TheRifleKillsASoldierInItsLineOfFireAndTheSoldiersKillThePlayer) {
    // One soldier stands in the line of fire, facing away; the rest go on with their patrols.
    SceneObject* victim = soldiers[2];
    victim->GetComponent<PathFollow>()->SetEnabled(false);
    victim->transform().SetPositionAndRotation(Vec3(0.3f, 0, 14), Quat(1, 0, 0, 0));
    auto* target = victim->GetComponent<SoldierTarget>();
    Input::FeedMouseButton(1, true);  // aim
    Steps(20);
    Input::FeedMouseButton(0, true);  // and fire
    EXPECT_TRUE(StepUntil([&] { return target->dead(); }, 5)) << "the rifle kills";
    Input::FeedMouseButton(0, false);
    EXPECT_EQ(victim->tag(), "Untagged");
    int alerted = 0;
    for (SceneObject* s : soldiers)
        if (auto* fov = s->GetComponent<FieldOfView>()) alerted += fov->EnemySeesThePlayerStatic;
    EXPECT_GT(alerted, 0) << "the shots and the death drew the others in";
    EXPECT_TRUE(StepUntil([&] { return player->IsDead(); }, 60)) << "the soldiers kill the player";
    EXPECT_EQ(player->object().layer(), 0);
}

}  // namespace
}  // namespace tf
