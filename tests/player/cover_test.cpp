// Entering cover: the entry fraction, the slide onto the path and the walk flag.
#include <cmath>

#include "platform/core/log.h"
#include "player_fixture.h"

namespace tf::test {
namespace {

using CoverTest = PlayerTest;

TEST_F(CoverTest, EntryFractionIsTheChordToTheFirstPointAndTheSlideKeepsHeight) {
    struct Case {
        Vec3 player;
        float fraction;
        Vec3 goal;  // the path's point at the fraction, at the player's height
    };
    // A straight 6-unit path at height 0.9 from (0, 0.9, 0) to (6, 0.9, 0).
    const Case cases[] = {
        {{0, 0, -1.2f}, 0.25f, {1.5f, 0, 0}},               // 1.5 from the first point
        {{8, 0, 0}, std::sqrt(64 + 0.81f) / 6, {6, 0, 0}},  // beyond the end: the last point
        {{3, 0.9f, 2}, std::sqrt(13.0f) / 6, {std::sqrt(13.0f), 0.9f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "player at " << c.player.x << "," << c.player.z);
        CoverPosition& cover = Cover({{0, 0.9f, 0}, {6, 0.9f, 0}});
        auto& hub = Player(c.player);
        Steps(1);
        ASSERT_NEAR(cover.length, 6, 1e-4f);
        hub.GetInCover(&cover);
        EXPECT_NEAR(hub.coverPercentage, c.fraction, 1e-5f);
        EXPECT_TRUE(hub.inCover);
        EXPECT_TRUE(hub.walk);
        EXPECT_EQ(hub.coverPos.get(), &cover);
        Steps(12);
        Vec3 p = hub.transform().position();
        EXPECT_NEAR(p.x, c.goal.x, 1e-3f);  // the path samples its length
        EXPECT_FLOAT_EQ(p.y, c.player.y);
        EXPECT_NEAR(p.z, c.goal.z, 1e-3f);
        world.scene().Destroy(hub.object());
        world.scene().Destroy(cover.object());
        Steps(1);
    }
}

TEST_F(CoverTest, SlideMovesATenthPerFrameWhateverTheFrameRate) {
    CoverPosition& cover = Cover({{0, 0.9f, 0}, {6, 0.9f, 0}});
    auto& hub = Player(Vec3(0, 0, -1.2f));
    Steps(1);  // myDelta is now the 0.02 s step
    hub.GetInCover(&cover);
    // Frames of 1/60 s: some frames have no physics step, the slide still advances per frame.
    for (int placed = 1; placed <= 10; ++placed) {
        Vec3 p = hub.transform().position();
        EXPECT_NEAR(p.x, 0.15f * placed, 1e-3f) << "placement " << placed;
        EXPECT_NEAR(p.z, -1.2f + 0.12f * placed, 1e-3f) << "placement " << placed;
        world.Frames(1, 1.0f / 60);
    }
    hub.transform().SetPosition(Vec3(9, 0, 9));
    world.Frames(3, 1.0f / 60);
    EXPECT_EQ(hub.transform().position(), Vec3(9, 0, 9));  // the slide is over
}

TEST_F(CoverTest, CoverWithoutAPathIsRefused) {
    auto& cover = world.Create("BareCover").AddComponent<CoverPosition>();
    auto& hub = Player();
    LogCapture log;
    Steps(1);
    hub.GetInCover(&cover);
    EXPECT_FALSE(hub.inCover);
    EXPECT_FALSE(hub.walk);
    EXPECT_TRUE(log.Contains("BareCover"));
}

}  // namespace
}  // namespace tf::test
