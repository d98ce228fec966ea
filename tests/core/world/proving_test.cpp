// The proving ground as the character uses it: every cover can be entered and faces the player
// into it, there is ground under the start, a 20 degree slope, and walls right behind the
// start for the camera to pull in against.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "world_content.h"

namespace tf {
namespace {

class ProvingTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogCapture log;
        world.Load("Proving");
        for (const auto& e : world.problems()) ADD_FAILURE() << e;
        world.Frames(2);
        for (const auto& line : log.lines()) ADD_FAILURE() << "logged: " << line;
        Physics::WorldOf(world.scene()).SyncTransforms();
    }

    Vec3 StartPosition() {
        SceneObject* start = world.scene().Find("PlayerStart");
        EXPECT_NE(start, nullptr) << "the player's spot is marked";
        return start ? start->transform().position() : Vec3(0);
    }

    test::PlayedWorld world{{.systems = 0, .bindings = false}};
};

TEST_F(ProvingTest, EveryCoverCanBeEnteredAndFacesThePlayerIn) {
    std::vector<CoverPosition*> covers = world.scene().FindComponents<CoverPosition>();
    ASSERT_GE(covers.size(), 8u);
    int full = 0, half = 0, blocked = 0;
    for (CoverPosition* cover : covers) {
        test::ExpectCoverUsable(*cover);
        EXPECT_GT(cover->length, 0) << cover->object().Path() << ": length cached at start";
        (cover->coverType == CoverType::full ? full : half)++;
        if (cover->blockPos1 || cover->blockPos2) ++blocked;
    }
    EXPECT_GE(full, 2);
    EXPECT_GE(half, 2);
    EXPECT_GE(blocked, 2);
}

TEST_F(ProvingTest, GroundUnderTheStartAndWallsCloseBehindIt) {
    const Vec3 start = StartPosition();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(start + Vec3(0, 1, 0), {0, -1, 0}, hit, 3));
    EXPECT_NEAR(hit.point.y, start.y, 0.05f);

    // The shoulder camera sits about three units behind the head: something must stop it.
    ASSERT_TRUE(Physics::Raycast(start + Vec3(0, 1.6f, 0), {0, 0, -1}, hit, 3));
    EXPECT_LT(hit.distance, 2.5f);
}

TEST_F(ProvingTest, TheRampClimbsAtTwentyDegrees) {
    SceneObject* ramp = world.scene().Find("Ramp");
    ASSERT_NE(ramp, nullptr);
    const Vec3 mid = ramp->transform().position();
    RaycastHit low, high;
    ASSERT_TRUE(Physics::Raycast(mid + Vec3(0, 10, -1.5f), {0, -1, 0}, low, 20));
    ASSERT_TRUE(Physics::Raycast(mid + Vec3(0, 10, 1.5f), {0, -1, 0}, high, 20));
    EXPECT_EQ(low.object(), ramp);
    const float slope = glm::degrees(std::atan2(high.point.y - low.point.y, 3.0f));
    EXPECT_NEAR(slope, 20, 1);
    EXPECT_NEAR(glm::degrees(std::acos(low.normal.y)), 20, 1);
}

}  // namespace
}  // namespace tf
