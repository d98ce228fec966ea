// Vaults and climbs along the player's authored paths.
#include "player/handle_animations.h"
#include "player_fixture.h"

namespace tf::test {
namespace {

class VaultTest : public PlayerTest {
protected:
    // A player at (2, 0, 1) facing +X, with straight vault and climb paths of length 3 as its
    // children and an animation controller on its animation sibling.
    StateManager& VaultingPlayer() {
        auto& hub = Player(Vec3(2, 0, 1), false);
        hub.transform().SetEulerAngles(Vec3(0, 90, 0));
        anim = &Controller();
        hub.object().AddComponent<HandleAnimations>().anim = anim;
        hub.vaultCurve = &Path("VaultPath", {{0, 0, 0}, {0, 0, 3}}, &hub.transform());
        hub.climpCurve =
            &Path("ClimbPath", {{0, 0, 0}, {0, 1.5f, 1.5f}, {0, 1.5f, 3}}, &hub.transform());
        hub.object().SetActive(true);
        Steps(1);
        return hub;
    }
    // Steps until the running action ends; every step but the last stays at or below 1.
    int StepsUntilDone(StateManager& hub, int limit) {
        for (int n = 1; n <= limit; ++n) {
            Steps(1);
            if (!hub.vaulting) {
                EXPECT_GT(hub.percentage, 1);
                return n;
            }
            EXPECT_LE(hub.percentage, 1) << "still vaulting past the end at step " << n;
        }
        ADD_FAILURE() << "still vaulting after " << limit << " steps";
        return limit;
    }
    AnimationController* anim = nullptr;
};

TEST_F(VaultTest, VaultOverThreeUnitsTakesHalfASecondAndEndsOnTheLastPoint) {
    auto& hub = VaultingPlayer();
    anim->SetFloat("CurveSpeed", 0.1f);  // a vault does not follow the animation's speed
    hub.Vault(false);
    EXPECT_TRUE(hub.vaulting);
    EXPECT_FALSE(hub.climb);
    EXPECT_FALSE(hub.vaultCurve->closed());
    Steps(12);
    EXPECT_NEAR(hub.transform().position().x, 2 + 12 * 0.02f * 6, 1e-3f);  // 6 units per second
    Steps(1);
    EXPECT_TRUE(anim->GetCurrentStateInfo(0).IsName("Vault") ||
                anim->GetNextStateInfo(0).IsName("Vault"));
    // 0.5 s is 25 steps of 0.04; rounding may leave the 25th exactly at 1, then the 26th ends it.
    int total = 13 + StepsUntilDone(hub, 40);
    EXPECT_GE(total, 25);
    EXPECT_LE(total, 26);
    EXPECT_EQ(hub.transform().position(), hub.vaultCurve->GetPointAt(1));
    EXPECT_NEAR(hub.transform().position().x, 5, 1e-4f);
    EXPECT_NEAR(hub.transform().position().z, 1, 1e-4f);
}

TEST_F(VaultTest, ClimbFollowsTheAnimationsCurveSpeed) {
    auto& hub = VaultingPlayer();
    float length = hub.climpCurve->length();
    anim->SetFloat("CurveSpeed", 0.5f);  // 4 × 0.5 = 2 units per second
    hub.Vault(true);
    EXPECT_TRUE(hub.climb);
    Steps(10);
    EXPECT_NEAR(hub.percentage, 10 * 0.02f * 2 / length, 1e-4f);
    int expected = static_cast<int>(std::ceil(length / (2 * 0.02f)));
    int total = 10 + StepsUntilDone(hub, 400);
    EXPECT_NEAR(total, expected, 1);
    EXPECT_EQ(hub.transform().position(), hub.climpCurve->GetPointAt(1));
}

TEST_F(VaultTest, PathIsLaidOutFromWhereThePlayerStandsAtEachStart) {
    auto& hub = VaultingPlayer();
    hub.transform().SetPositionAndRotation(Vec3(-4, 0, 0), EulerToQuat(Vec3(0, 180, 0)));
    hub.Vault(false);
    hub.Vault(true);  // ignored: one action at a time
    EXPECT_FALSE(hub.climb);
    StepsUntilDone(hub, 40);
    EXPECT_NEAR(hub.transform().position().x, -4, 1e-4f);
    EXPECT_NEAR(hub.transform().position().z, -3, 1e-4f);
}

}  // namespace
}  // namespace tf::test
