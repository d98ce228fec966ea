// How soldiers move: the patrol loop, the chase that is given up beyond the follow distance and
// the walk back to the patrol start, and the path-finding follower on a navigation mesh with its
// stop switch and its post.
#include "enemies/enemy_collision.h"
#include "enemies/movement_towards_died_soldier.h"
#include "platform/core/log.h"
#include "platform/nav/nav_crowd_controller.h"
#include "platform/nav/nav_system.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "soldier_fixture.h"

namespace tf::test {
namespace {

using MovementTest = SoldierTest;

// Samples the target index after every step and stores it only when it differs from the last one
// stored, so the list holds the order of way points and not the frames spent on each.
TEST_F(MovementTest, PatrolLoopsFromWayPointOneNeverBackToTheRoot) {
    MakePlayer(Vec3(0, 0, -60));
    Soldier& s = MakeSoldier(Vec3(0));
    s.patrol->Movement = true;
    // Four entries give indices 0 to 3. The expected run 1, 2, 3, 1, 2 wraps from 3 to 1, so entry
    // 0 is never walked to in the loop.
    ASSERT_EQ(s.patrol->path.size(), 4u);
    std::vector<int> visited;
    for (int i = 0; i < 400; ++i) {
        Steps(1);
        if (visited.empty() || visited.back() != s.patrol->currentPoint)
            visited.push_back(s.patrol->currentPoint);
    }
    // Must be an ASSERT: the next check copies up to begin() + 5, which would run past the end of
    // a shorter list.
    ASSERT_GE(visited.size(), 5u);
    EXPECT_EQ((std::vector<int>(visited.begin(), visited.begin() + 5)),
              (std::vector<int>{1, 2, 3, 1, 2}));
}

TEST_F(MovementTest, AWayPointExactlyAtTheReachDistanceCountsAsReached) {
    MakePlayer(Vec3(0, 0, -60));
    Soldier& s = MakeSoldier(Vec3(0));
    s.patrol->Movement = true;
    // With no speed the soldier stays at the origin and the distance stays at 4, so the index can
    // move from 1 to 2 only if the comparison with reachDist includes equality.
    s.patrol->speed = 0;      // measure only
    s.patrol->reachDist = 4;  // way point 1 is exactly 4 away
    Steps(1);
    EXPECT_EQ(s.patrol->currentPoint, 2);
}

// Calls the scan by hand instead of waiting for its timer, so each call is one decision: keep
// chasing at 40, give up at 40.5, keep walking home at 2 from the patrol start, arrive at 1.9.
TEST_F(MovementTest, ChaseWithinTheRangeGiveUpBeyondItAndWalkBackHome) {
    MakePlayer(Vec3(0, 0, -40));  // behind, exactly at the chase range
    Soldier& s = MakeSoldier(Vec3(0));
    s.fov->EnemySeesThePlayerStatic = true;
    s.fov->GoTowardsPlayer = false;
    s.fov->FindVisibleTargets();
    EXPECT_TRUE(s.fov->EnemySeesThePlayerStatic);
    EXPECT_TRUE(s.follower->enabled());
    EXPECT_TRUE(s.follower->canMove);

    player->transform().SetPosition(Vec3(0, 0, -40.5f));
    s.fov->FindVisibleTargets();
    EXPECT_FALSE(s.fov->EnemySeesThePlayerStatic);
    EXPECT_TRUE(s.fov->GoTowardsOriginalPosition);

    Transform& home = *s.patrol->PathFolder;
    s.root->transform().SetPosition(home.position() + Vec3(0, 0, 2));  // exactly 2: not home
    s.fov->FindVisibleTargets();
    EXPECT_EQ(s.follower->target.get(), &home);
    EXPECT_TRUE(s.fov->GoTowardsOriginalPosition);
    s.root->transform().SetPosition(home.position() + Vec3(0, 0, 1.9f));
    // Moved off 1 on purpose: the last check then proves that arriving home restarts the patrol at
    // way point 1, and does not pass on a value left from the start.
    s.patrol->currentPoint = 3;
    s.fov->FindVisibleTargets();
    EXPECT_FALSE(s.fov->GoTowardsOriginalPosition);
    EXPECT_FALSE(s.follower->enabled());
    EXPECT_TRUE(s.patrol->enabled());
    EXPECT_EQ(s.patrol->currentPoint, 1);
}

// The player is 80 away, twice the distance at which a patrolling soldier still chases. Having the
// patrol component is not enough to give up; without a path there is no start to walk back to.
TEST_F(MovementTest, WithoutAPatrolPathAnAlertedSoldierNeverGivesUp) {
    MakePlayer(Vec3(0, 0, -80));
    Soldier& s = MakeSoldier(Vec3(0), {.patrol = false});
    s.root->AddComponent<PathFollow>();  // a patrol without its group
    s.fov->EnemySeesThePlayerStatic = true;
    s.fov->GoTowardsPlayer = false;
    s.fov->FindVisibleTargets();
    EXPECT_TRUE(s.fov->EnemySeesThePlayerStatic);
    EXPECT_FALSE(s.fov->GoTowardsOriginalPosition);
}

// Adds navigation to the soldier scene. The mesh is built from layer 0 geometry only, so the floor
// has to be on that layer for the soldiers to have ground to walk on.
class FollowerTest : public SoldierTest {
protected:
    FollowerTest() {
        auto nav = std::make_unique<NavSystem>();
        // The settings are filled in before the move, because the local pointer is empty once the
        // engine owns the system.
        nav->settings.geometryLayers = LayerMask::Only(0);
        world.engine().AddSystem(std::move(nav));
        // The box is 1 high with its centre at -0.5, so its top lies at y = 0, the height at which
        // the soldiers are placed.
        Wall(Vec3(0, -0.5f, 0), Vec3(60, 1, 60), 0);  // the floor
    }
    // A soldier with a crowd agent and its follower on, looking away from the player.
    Soldier& Chaser(const Vec3& at) {
        Soldier& s = MakeSoldier(at, {.patrol = false, .started = false, .yaw = 180});
        // The agent is added switched off and the follower switched on before the first step, so
        // both are in place when that step runs.
        s.root->AddComponent<NavCrowdController>().SetEnabled(false);
        s.follower->SetEnabled(true);
        Steps(1);
        return s;
    }
};

// They start 30 apart. The bound of 28.5 asks for only a little more than 1.5 units of running,
// since the soldier stops as soon as a scan sees the player.
TEST_F(FollowerTest, RunsTowardThePlayerOverTheMeshUntilItSeesIt) {
    MakePlayer(Vec3(0, 0, 15));
    Soldier& s = Chaser(Vec3(0, 0, -15));
    s.follower->target = &player->transform();
    Seconds(2);
    // It ran toward the player, turned to it on the way, saw it and stood to shoot.
    EXPECT_LT(glm::length(s.root->transform().position() - player->transform().position()), 28.5f);
    EXPECT_TRUE(s.fov->EnemySeesThePlayerStatic);
    EXPECT_FALSE(s.follower->canMove);
}

TEST_F(FollowerTest, StandsAtItsPostAndRemovesItselfWhenToldToStop) {
    MakePlayer(Vec3(0, 0, 15));
    Soldier& s = Chaser(Vec3(0, 0, -15));
    s.follower->target = &player->transform();
    // The follower stays enabled and keeps its target, so this flag alone has to hold the soldier
    // at its post.
    s.follower->NotFollow = true;
    const Vec3 post = s.root->transform().position();
    Seconds(1);
    EXPECT_LT(glm::length(s.root->transform().position() - post), 0.05f);
    s.follower->RunUpdate = false;
    Steps(2);
    // Asks the root again instead of reading s.follower, because the component has removed itself
    // by now.
    EXPECT_EQ(s.root->GetComponent<PathFindingFollower>(), nullptr);
}

TEST_F(FollowerTest, ATargetOffTheMeshIsReportedOnceAndDoesNotStallTheFrame) {
    MakePlayer(Vec3(0, 0, 15));
    Soldier& s = Chaser(Vec3(0, 0, -15));
    SceneObject& far = world.Create("Far");
    far.transform().SetPosition(Vec3(500, 40, 500));
    s.follower->target = &far.transform();
    // Capture starts before the first step with the unreachable target, so the first report is
    // counted too. Two seconds are about a hundred frames, and a report on each would show in the
    // count.
    LogCapture log;
    Seconds(2);
    int said = 0;
    for (const auto& line : log.lines())
        said += line.find("off the navigation mesh") != std::string::npos;
    EXPECT_EQ(said, 1);
}

}  // namespace
}  // namespace tf::test

namespace tf::test {
namespace {

// At speed 4 the soldier is at x = 4 after one second. Two more seconds would take it to 12, but
// it stops at about x = 7, which is 5 short of the body.
TEST_F(MovementTest, WalksToAFallenComradeAndStopsNearIt) {
    MakePlayer(Vec3(0, 0, -60));
    Soldier& s = MakeSoldier(Vec3(0));
    SceneObject& fallen = world.Create("Fallen");
    fallen.transform().SetPosition(Vec3(12, 0, 0));
    s.fov->WhichEnemyIsDied = &fallen;
    auto& walk = s.root->AddComponent<MovementTowardsDiedSoldier>();
    walk.Speed = 4;
    Seconds(1);
    EXPECT_NEAR(s.root->transform().position().x, 4, 0.2f);
    EXPECT_GT(s.root->transform().forward().x, 0.99f);  // facing the body
    Seconds(2);
    EXPECT_NEAR(glm::distance(s.root->transform().position(), fallen.transform().position()), 5,
                0.2f)
        << "stops within 5 of the body";
}

// Feeds a contact in by hand and reads the flag around the five-second mark: still false at 4.9 s,
// true at 5.1 s. The contact alone does not raise it at once.
TEST_F(MovementTest, BumpingAComradeMarksTheGraphChangedAtMostEveryFiveSeconds) {
    MakePlayer(Vec3(0, 0, -60));
    Soldier& a = MakeSoldier(Vec3(0));
    Soldier& b = MakeSoldier(Vec3(0.5f, 0, 0));
    auto& bump = a.root->AddComponent<EnemyCollision>();
    Collision c;
    c.collider = b.root->GetComponent<Collider>();
    bump.OnContact(c);
    EXPECT_FALSE(bump.UpdateGraph);
    Seconds(4.9f);
    EXPECT_FALSE(bump.UpdateGraph);
    Seconds(0.2f);
    EXPECT_TRUE(bump.UpdateGraph);
    // The flag is already true here, so a contact with the player must leave it as it stands.
    c.collider = player->GetComponent<Collider>();  // not a soldier: no update
    bump.OnContact(c);
    EXPECT_TRUE(bump.UpdateGraph);
}

}  // namespace
}  // namespace tf::test
