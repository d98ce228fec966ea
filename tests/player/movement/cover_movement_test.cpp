// Moving along a cover, the facing its path gives, and leaving it by pulling back.
#include "movement_fixture.h"
#include "player/button_controller.h"

namespace tf::test {
namespace {

class CoverMovementTest : public MovementTest {
protected:
    // A half-height cover 4 wide whose face is at z = 0.75; its path runs at height 1 along +X
    // in front of it, from (-2, 1, 0.4) to (2, 1, 0.4).
    void BuildWithCover(float yaw = 0) {
        Build(Vec3(0), yaw);
        cover = &CoverBox(Vec3(0, 0.5f, 1), Vec3(4, 1, 0.5f), CoverType::half,
                          {{-2, 0.5f, -0.6f}, {2, 0.5f, -0.6f}});
        Steps(1);
        ASSERT_NEAR(cover->length, 4, 1e-4f);
    }
    void ExpectOnPath(float fraction) {
        const Vec3 p = hub->transform().position();
        EXPECT_NEAR(p.x, -2 + 4 * fraction, 1e-3f);
        EXPECT_NEAR(p.z, 0.4f, 1e-3f);
    }
    CoverPosition* cover = nullptr;
};

TEST_F(CoverMovementTest, FullInputMovesOneUnitPerSecondAndStopsAtTheEnds) {
    BuildWithCover();
    Enter(*cover, 0.5f);
    SetInput(1, 0);  // positive input moves toward fraction 0
    for (int i = 0; i < 10; ++i) {
        const float before = hub->coverPercentage;
        Steps(1);
        EXPECT_NEAR(before - hub->coverPercentage, 0.005f, 1e-5f);
    }
    EXPECT_EQ(hub->coverDirection, 1);
    ExpectOnPath(hub->coverPercentage);

    for (int i = 0; i < 120; ++i) {
        Steps(1);
        ASSERT_GE(hub->coverPercentage, 0);
    }
    EXPECT_EQ(hub->coverPercentage, 0);
    ExpectOnPath(0);

    SetInput(-1, 0);
    for (int i = 0; i < 220; ++i) {
        Steps(1);
        ASSERT_LE(hub->coverPercentage, 1);
    }
    EXPECT_EQ(hub->coverPercentage, 1);
    EXPECT_EQ(hub->coverDirection, -1);
    ExpectOnPath(1);
    EXPECT_NEAR(hub->transform().position().y, 0, 0.01f);  // the height is the player's own
    EXPECT_TRUE(hub->inCover);
}

TEST_F(CoverMovementTest, FacesTheRightHandSideOfThePathAndKeepsItAtTheEnd) {
    BuildWithCover(90);  // facing +X, along the path
    Enter(*cover, 0.5f);
    SetInput(0, 0);
    Steps(1);
    EXPECT_NEAR(AngleBetween(Forward(), Vec3(1, 0, 0)), 90 * 2 * 0.02f, 0.01f);
    Steps(250);
    EXPECT_GT(glm::dot(Forward(), Vec3(0, 0, -1)), 0.9999f);  // back to the cover

    // At the very end both path points coincide: there is no facing to turn to.
    SetInput(-1, 0);
    Steps(150);
    ASSERT_EQ(hub->coverPercentage, 1);
    EXPECT_GT(glm::dot(Forward(), Vec3(0, 0, -1)), 0.9999f);

    // The same line authored the other way round puts the player's front on the other side.
    CoverPosition& reversed = CoverBox(Vec3(0, 0.5f, -6), Vec3(4, 1, 0.5f), CoverType::full,
                                       {{2, 0.5f, 0.6f}, {-2, 0.5f, 0.6f}});
    Steps(1);
    Enter(reversed, 0.5f);
    SetInput(0, 0);
    Steps(300);
    EXPECT_GT(glm::dot(Forward(), Vec3(0, 0, 1)), 0.9999f);
}

TEST_F(CoverMovementTest, PullingBackLeavesUnlessAiming) {
    BuildWithCover();
    struct Case {
        const char* what;
        float h, v;
        bool aiming;
        bool leaves;
        float fraction;  // after the step
    } const cases[] = {
        {"aiming: no movement and no leaving", 1, -0.6f, true, false, 0.5f},
        {"pulling back a little moves along", 1, -0.4f, false, false, 0.495f},
        {"pulling back leaves", 0, -0.6f, false, true, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Enter(*cover, 0.5f);
        hub->aiming = c.aiming;
        SetInput(c.h, c.v);
        Steps(1);
        EXPECT_EQ(hub->inCover, !c.leaves);
        EXPECT_EQ(hub->coverPos == nullptr, c.leaves);
        EXPECT_NEAR(hub->coverPercentage, c.fraction, 1e-5f);
    }
    EXPECT_FALSE(hub->walk);  // the player ran before the cover and runs after it
}

// Cover walks the player; leaving gives back the mode from before it, a press of the walk
// toggle made in cover included, and a cover taken from another does not make walking the mode.
TEST_F(CoverMovementTest, LeavingCoverGivesBackTheWalkModeFromBeforeIt) {
    BuildWithCover();
    auto& buttons = hub->object().AddComponent<ButtonController>();
    Steps(1);
    struct Case {
        const char* what;
        bool walkingBefore;
        bool twoCovers;
        bool toggleInCover;
        bool walkingAfter;
    } const cases[] = {
        {"running", false, false, false, false},
        {"walking", true, false, false, true},
        {"running, from one cover to another", false, true, false, false},
        {"walking, run chosen in cover", true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hub->walk = c.walkingBefore;
        buttons.Walk = c.walkingBefore;  // the toggle shows the mode; a press flips it
        hub->GetInCover(cover);
        Steps(12);  // the slide onto the path
        EXPECT_TRUE(hub->walk);
        if (c.twoCovers) hub->GetInCover(cover);
        if (c.toggleInCover) buttons.WalkOrRunButton();
        SetInput(0, -0.6f);
        Steps(1);
        ASSERT_FALSE(hub->inCover);
        EXPECT_EQ(hub->walk, c.walkingAfter);
        SetInput(0, 0);
        Steps(1);
    }
}

}  // namespace
}  // namespace tf::test
