// Following the player (or the cover offset point) every physics step, and the shake holder.
#include "camera_fixture.h"
#include "player/shake_camera.h"

namespace tf::test {
namespace {

using RigFollowTest = CameraTest;

TEST_F(RigFollowTest, FollowsATenthOfTheGapPerStepOnlyBehindAMovableBody) {
    struct Case {
        const char* what;
        bool body, kinematic, overrideTarget;
        float x1, x2;  // the rig's x after one and two steps
    };
    // A step closes a tenth of the gap. Towards 10 that is 1, then a tenth of the remaining 9,
    // giving 1.9; towards the override point at -20 it is -2, then -1.8 more, giving -3.8. The
    // kinematic and bodiless players are found as targets but not followed.
    const Case cases[] = {
        {"dynamic body", true, false, false, 1.0f, 1.9f},
        {"kinematic body", true, true, false, 0, 0},
        {"no body", false, false, false, 0, 0},
        {"override point", true, false, true, -2.0f, -3.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& player = Player(Vec3(10, 0, 0), 0, c.body, c.kinematic);
        Rig rig = MakeRig();
        world.Frames(1, 0.0f);  // start without a physics step
        EXPECT_EQ(rig.look->Target(), &player.transform());
        EXPECT_EQ(rig.look->newTargetPosition, Vec3(10, 0, 0));
        // Set only after the first frame, as that frame has just put the player's own position
        // into newTargetPosition.
        if (c.overrideTarget) {
            rig.look->overrideTarget = true;
            rig.look->newTargetPosition = Vec3(-20, 0, 0);
        }
        Steps(1);
        EXPECT_NEAR(rig.look->transform().position().x, c.x1, 1e-4f);
        Steps(1);
        EXPECT_NEAR(rig.look->transform().position().x, c.x2, 1e-4f);
        // Player and rig both go before the next case, and the frame has zero length so that no
        // physics step runs in between.
        world.scene().Destroy(player);
        world.scene().Destroy(rig.look->object());
        world.Frames(1, 0.0f);
    }
}

TEST_F(RigFollowTest, APlayerThatAppearsLaterIsFoundAndOneSwitchedOffIsKept) {
    Rig rig = MakeRig();
    Steps(2);  // nobody to follow: the rig stays put
    EXPECT_EQ(rig.look->transform().position(), Vec3(0));
    SceneObject& player = Player(Vec3(0, 0, 10));
    Steps(1);
    EXPECT_EQ(rig.look->Target(), &player.transform());
    // Finding the player and moving towards it happen in the same step: a tenth of 10 is already
    // covered.
    EXPECT_NEAR(rig.look->transform().position().z, 1.0f, 1e-4f);

    player.SetActive(false);
    // An active second player gives the rig something to change to, so keeping the first is a real
    // choice.
    SceneObject& other = Player(Vec3(50, 0, 0));
    Steps(1);
    EXPECT_EQ(rig.look->Target(), &player.transform());  // not replaced by `other`
    (void)other;
}

TEST_F(RigFollowTest, ShakeHolderReturnsToItsStartLocalPositionEveryStep) {
    Rig rig = MakeRig();
    auto& shake = rig.holder->object().AddComponent<ShakeCamera>();
    // The first step records the holder's local position, (0, 0, -2) from MakeRig, as the one to
    // return to.
    Steps(1);
    EXPECT_EQ(shake.position, Vec3(0, 0, -2));
    rig.holder->SetLocalPosition(Vec3(0.3f, 0.1f, -5));
    Steps(1);
    // Compared exactly, because the position is put back in one step and not eased.
    EXPECT_EQ(rig.holder->localPosition(), Vec3(0, 0, -2));
}

}  // namespace
}  // namespace tf::test
