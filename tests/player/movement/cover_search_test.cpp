// The search ahead: entering a cover by walking into it, vaulting or climbing it with the jump
// key, and the covers it skips.
#include <ostream>
#include <string>

#include "movement_fixture.h"
#include "platform/physics/collider.h"

namespace tf::test {
namespace {

enum class Outcome { nothing, cover, vault, climb };

struct SearchCase {
    const char* what;
    float distance;  // from the raised ray origin to the cover's face
    bool space;
    CoverType type;
    bool ignored;
    Outcome outcome;
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.what; }

class CoverSearchTest : public MovementTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(CoverSearchTest, OneStepOfMovingTowardACover) {
    const SearchCase& c = GetParam();
    withPaths = true;
    Build();
    const float height = c.type == CoverType::half ? 1.0f : 2.0f;
    CoverPosition& cover = CoverBox(Vec3(0, height / 2, c.distance + 0.25f), Vec3(4, height, 0.5f),
                                    c.type, {{-2, 0.5f, -0.6f}, {2, 0.5f, -0.6f}});
    if (c.ignored) move->ignoreCover.push_back(&cover);
    Steps(1);
    if (c.space) Input::FeedKey("Space", true);
    SetInput(0, 1);
    Steps(1);

    EXPECT_EQ(hub->inCover, c.outcome == Outcome::cover);
    EXPECT_EQ(hub->vaulting, c.outcome == Outcome::vault || c.outcome == Outcome::climb);
    EXPECT_EQ(hub->climb, c.outcome == Outcome::climb);
    if (c.outcome == Outcome::cover) {
        EXPECT_EQ(hub->coverPos.get(), &cover);
        ASSERT_EQ(move->ignoreCover.size(), 1u);
        EXPECT_EQ(move->ignoreCover[0].get(), &cover);
    }
    // The collider lets the player through the obstacle exactly while the hub carries it.
    EXPECT_EQ(move->col->isTrigger, hub->vaulting);
    if (c.outcome == Outcome::vault) {
        for (int i = 0; i < 100 && hub->vaulting; ++i) {
            EXPECT_TRUE(move->col->isTrigger);
            Steps(1);
        }
        EXPECT_FALSE(hub->vaulting);
        EXPECT_FALSE(move->col->isTrigger);
        EXPECT_FALSE(hub->inCover);  // passing over a cover does not enter it
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reach, CoverSearchTest,
    ::testing::Values(
        SearchCase{"enter_within_half_a_unit", 0.4f, false, CoverType::half, false, Outcome::cover},
        SearchCase{"enter_wins_over_the_jump_key", 0.4f, true, CoverType::full, false,
                   Outcome::cover},
        SearchCase{"vault_half_cover", 1.2f, true, CoverType::half, false, Outcome::vault},
        SearchCase{"climb_full_cover", 1.2f, true, CoverType::full, false, Outcome::climb},
        SearchCase{"near_without_the_jump_key", 1.2f, false, CoverType::half, false,
                   Outcome::nothing},
        SearchCase{"beyond_vault_reach", 1.6f, true, CoverType::half, false, Outcome::nothing},
        SearchCase{"ignored_cover_is_not_entered", 0.4f, false, CoverType::half, true,
                   Outcome::nothing},
        SearchCase{"ignored_cover_is_not_vaulted", 1.2f, true, CoverType::half, true,
                   Outcome::nothing}),
    [](const auto& info) { return std::string(info.param.what); });

// A cover is taken only from the side its path runs along; walked into from behind, full or
// half, it is a wall: the player is not slid through it to the path on the far side. The jump
// key still goes over it from either side.
class BackOfCoverTest : public MovementTest, public ::testing::WithParamInterface<CoverType> {};

TEST_P(BackOfCoverTest, IsAWall) {
    const CoverType type = GetParam();
    {
        withPaths = true;
        Build();
        const float height = type == CoverType::half ? 1.0f : 2.0f;
        // The face toward the player is at z 0.4; the path runs beyond the cover, at z 1.25.
        CoverBox(Vec3(0, height / 2, 0.65f), Vec3(4, height, 0.5f), type,
                 {{-2, 0.5f, 0.6f}, {2, 0.5f, 0.6f}});
        Steps(1);
        SetInput(0, 1);
        Steps(30);
        EXPECT_FALSE(hub->inCover);
        EXPECT_LT(hub->transform().position().z, 0.4f) << "the player stays on its own side";

        Input::FeedKey("Space", true);
        SetInput(0, 1);
        Steps(1);
        Input::FeedKey("Space", false);
        EXPECT_TRUE(hub->vaulting) << "going over it from behind is still allowed";
        EXPECT_EQ(hub->climb, type == CoverType::full);
    }
}

INSTANTIATE_TEST_SUITE_P(Covers, BackOfCoverTest,
                         ::testing::Values(CoverType::full, CoverType::half), [](const auto& info) {
                             return std::string(info.param == CoverType::full ? "full" : "half");
                         });

TEST_F(MovementTest, SearchLooksPastThePlayersOwnColliders) {
    // A small trigger carried in front of the chest, on the player's own layer, right on the
    // ray: the cover behind it is still the one found.
    Build();
    SceneObject& carried = world.Create("Carried", &hub->transform());
    carried.SetLayer(StateManager::kPlayerLayer);
    carried.transform().SetLocalPosition(Vec3(0, 0.5f, 0.32f));
    auto& sphere = carried.AddComponent<SphereCollider>();
    sphere.radius = 0.03f;
    sphere.isTrigger = true;
    CoverPosition& cover = CoverBox(Vec3(0, 0.5f, 0.65f), Vec3(4, 1, 0.5f), CoverType::half,
                                    {{-2, 0.5f, -0.6f}, {2, 0.5f, -0.6f}});
    Steps(1);
    SetInput(0, 1);
    Steps(1);
    EXPECT_TRUE(hub->inCover);
    EXPECT_EQ(hub->coverPos.get(), &cover);
}

// Walking into a cover, leaving it, and walking in again before and after the ignore list
// clears, one second after leaving.
TEST_F(MovementTest, LeftCoverCanBeEnteredAgainOnlyAfterASecond) {
    Build();
    CoverPosition& cover = CoverBox(Vec3(0, 0.5f, 1), Vec3(4, 1, 0.5f), CoverType::half,
                                    {{-2, 0.5f, -0.6f}, {2, 0.5f, -0.6f}});
    SetInput(0, 1);
    for (int i = 0; i < 100 && !hub->inCover; ++i) Steps(1);
    ASSERT_TRUE(hub->inCover) << "never reached the cover";
    EXPECT_EQ(hub->coverPos.get(), &cover);
    ASSERT_EQ(move->ignoreCover.size(), 1u);
    Steps(60);  // staying in the cover keeps it ignored
    EXPECT_EQ(move->ignoreCover.size(), 1u);

    SetInput(0, -1);
    Steps(1);
    ASSERT_FALSE(hub->inCover);
    int sinceLeaving = 1;

    // Back in front of the cover, facing it, and walking in.
    auto walkIn = [&] {
        body->SetVelocity(Vec3(0));
        hub->transform().SetPositionAndRotation(Vec3(0, 0, 0.4f), Quat(1, 0, 0, 0));
        SetInput(0, 1);
        Steps(1);
        ++sinceLeaving;
    };
    while (sinceLeaving < 45) walkIn();
    EXPECT_FALSE(hub->inCover);
    EXPECT_EQ(move->ignoreCover.size(), 1u);
    while (sinceLeaving < 55 && !hub->inCover) walkIn();
    EXPECT_TRUE(hub->inCover);
    EXPECT_GE(sinceLeaving, 50);
    EXPECT_EQ(move->ignoreCover.size(), 1u);  // entered again, ignored again
}

}  // namespace
}  // namespace tf::test
