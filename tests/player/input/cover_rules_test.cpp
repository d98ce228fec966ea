// Keyboard and mouse input, the cover rules and the stance they force.
#include "input_fixture.h"
#include "platform/input/input.h"

namespace tf::test {
namespace {

class CoverRulesTest : public InputTest {
protected:
    // Aim held (the "Fire2" axis) or released.
    static void HoldAim(bool on) { Input::SetAxis("Fire2", on ? 1.0f : 0.0f); }
};

TEST_F(CoverRulesTest, FullCoverAimsOnlyAtAnUnblockedEnd) {
    struct Case {
        const char* name;
        float fraction;
        bool blockStart, blockEnd;
        float stick, movement;  // horizontal input and what the hub gets while not aiming
        bool canAim;
    };
    const Case cases[] = {
        {"middle", 0.5f, false, false, -1, -1, false},
        {"far end", 1.0f, false, false, -1, 0, true},  // only back toward the start
        {"far end, back", 1.0f, false, false, 0.7f, 0.7f, true},
        {"far end blocked", 1.0f, false, true, -1, 0, false},
        {"start", 0.0f, false, false, 1, 0, true},  // only on toward the far end
        {"start, on", 0.0f, false, false, -0.7f, -0.7f, true},
        {"start blocked", 0.0f, true, false, 1, 0, false},
        {"start, far end blocked", 0.0f, false, true, 1, 0, true},
    };
    Floor();
    Player p = MakePlayer(false);
    Steps(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoverPosition& cover = Cover(CoverType::full, c.blockStart, c.blockEnd);
        Steps(1);  // the cover caches its path at start
        InCover(p, cover, c.fraction, 1);
        p.hub->canAim = p.hub->aimAtSides = false;  // arriving here from the middle
        Input::SetAxis("Horizontal", c.stick);
        Steps(1);
        EXPECT_FLOAT_EQ(p.hub->horizontal, c.movement);
        EXPECT_EQ(p.hub->canAim, c.canAim);
        EXPECT_EQ(p.hub->aimAtSides, c.canAim);
        EXPECT_FALSE(p.hub->crouchCover);

        HoldAim(true);
        Steps(2);
        EXPECT_EQ(p.hub->aiming, c.canAim);
        if (c.canAim) {
            EXPECT_EQ(p.hub->horizontal, 0) << "no moving along the cover while aiming";
        }
        HoldAim(false);
        Steps(1);
    }
}

TEST_F(CoverRulesTest, CrouchKeyAndShoulderToggle) {
    Floor();
    Rig rig = MakeRig();
    Player p = MakePlayer(false);
    Steps(1);
    const auto press = [&](const char* key, float frame) {
        Input::FeedKey(key, true);
        Input::FeedKey(key, false);
        world.Frames(1, frame);
    };
    press("C", 0.04f);  // a frame of two physics steps: the press counts once
    EXPECT_TRUE(p.hub->crouching);
    press("C", 0.02f);
    EXPECT_FALSE(p.hub->crouching);

    press("E", 0.02f);
    EXPECT_TRUE(p.input->leftPivot);
    Steps(200);
    EXPECT_NEAR(rig.shoulder->localPosition().x, -0.23f, 1e-3f);

    CoverPosition& cover = Cover(CoverType::full);
    Steps(1);
    InCover(p, cover, 0.5f, 1);
    press("E", 0.02f);  // ignored in cover
    EXPECT_FALSE(p.input->changePivot);
    Steps(200);
    EXPECT_NEAR(rig.shoulder->localPosition().x, 0.23f, 1e-3f) << "the cover direction decides";
    p.hub->coverDirection = -1;
    Steps(200);
    EXPECT_NEAR(rig.shoulder->localPosition().x, -0.23f, 1e-3f);

    p.hub->inCover = false;
    Steps(1);
    EXPECT_FALSE(p.input->leftPivot) << "leaving cover: back on the right shoulder";
}

TEST_F(CoverRulesTest, HalfCoverForcesCrouching) {
    Floor();
    Player p = MakePlayer(true);
    CoverPosition& cover = Cover(CoverType::half);
    Steps(1);
    InCover(p, cover, 0.5f, 1);
    p.hub->aimAtSides = true;  // from an earlier visit to an end
    Steps(1);
    EXPECT_TRUE(p.hub->crouchCover);
    EXPECT_TRUE(p.hub->crouching);
    EXPECT_TRUE(p.hub->aimAtSides) << "half cover keeps it";

    p.hub->inCover = false;
    Steps(1);
    EXPECT_FALSE(p.hub->crouchCover);
    EXPECT_TRUE(p.hub->crouching) << "touch has no crouch toggle: the stance stays";
}

}  // namespace
}  // namespace tf::test
