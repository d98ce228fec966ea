// The ground ray and the stance smoothing of the hub's step.
#include <cmath>

#include "player_fixture.h"

namespace tf::test {
namespace {

using GroundTest = PlayerTest;

TEST_F(GroundTest, FloorsWithinTheRayCountUnlessOnThePlayersLayer) {
    struct Case {
        float depth;  // top of the floor below the player's position
        int layer;
        bool ground;
    };
    auto& hub = Player();
    for (Case c : {Case{0.0f, 0, true}, Case{0.45f, 0, true}, Case{0.5f, 0, false},
                   Case{0.2f, StateManager::kPlayerLayer, false}, Case{0.2f, 9, true}}) {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth << " layer " << c.layer);
        BoxCollider& floor = Box("Floor", {0, -c.depth - 0.5f, 0}, {10, 1, 10}, c.layer);
        Steps(1);  // the floor enters the world; the next step's ray sees it
        Steps(1);
        EXPECT_EQ(hub.onGround, c.ground);
        EXPECT_EQ(hub.IsOnGround(), c.ground);
        world.scene().Destroy(floor.object());
        Steps(1);
    }
}

using StanceTest = PlayerTest;

TEST_F(StanceTest, StanceClosesAFixedFractionOfTheGapPerStepWithoutOvershoot) {
    struct Case {
        float timeScale;
        float keptPerStep;  // fraction of the gap left after one step
    };
    // 3 × 0.02 = 6 % per step; at 20× the factor passes 1 and must stop on the target.
    for (Case c : {Case{1, 0.94f}, Case{20, 0}}) {
        SCOPED_TRACE(c.timeScale);
        auto& hub = Player();
        Steps(1);
        ASSERT_FLOAT_EQ(hub.stance, 1);
        hub.tm->myTimeScale = c.timeScale;
        hub.crouching = true;
        float expected = 1;
        for (int i = 0; i < 40; ++i) {
            Steps(1);
            expected *= c.keptPerStep;
            ASSERT_NEAR(hub.stance, expected, 1e-5f) << "step " << i;
            ASSERT_GE(hub.stance, 0);
        }
        EXPECT_EQ(hub.targetStance, 0);
        hub.crouching = false;
        for (int i = 0; i < 200; ++i) {
            Steps(1);
            ASSERT_LE(hub.stance, 1);
        }
        EXPECT_NEAR(hub.stance, 1, 1e-4f);
        world.scene().Destroy(hub.object());
        Steps(1);
    }
}

}  // namespace
}  // namespace tf::test
