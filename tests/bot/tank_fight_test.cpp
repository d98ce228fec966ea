// The bot's tank fight on its own: when a tank's next shell can come (the window a rocket is
// fired in), and where a rocket runs, steering for a point far along the view from a muzzle
// beside it.
#include <gtest/gtest.h>

#include "bot/rocket_skill.h"
#include "bot/tank_shell_clock.h"

namespace tf {
namespace {

constexpr float kStep = 0.02f;

// Feeds the clock 50 frames a second from `from` up to `to`.
void Feed(TankShellClock& c, float from, float to, bool engaged, bool flash, bool exposed) {
    for (float t = from; t < to - 1e-4f; t += kStep) c.Update(t, engaged, flash, exposed);
}

TEST(TankShellClock, AShotOrAFirstSightingOpensFiveSecondsAndHidingLongEnoughResetsIt) {
    TankShellClock c;
    Feed(c, 0, 1, false, false, true);
    EXPECT_EQ(c.SafeFor(1), TankShellClock::kNothingComing) << "a tank that has not seen him";

    Feed(c, 1, 3, true, false, true);  // it sees him at 1: the first shell at 6
    EXPECT_NEAR(c.SafeFor(3), 3, 0.05f);
    Feed(c, 3, 6, true, false, true);
    EXPECT_LE(c.SafeFor(6), 0.05f) << "a shell may come now";

    Feed(c, 6, 9, true, true, true);  // it fires at 6; the flash shows for a while
    EXPECT_NEAR(c.SafeFor(9), 2, 0.05f) << "the flash still up is the same shot";
    Feed(c, 9, 11, true, false, true);
    EXPECT_LE(c.SafeFor(11), 0) << "past the window, still in its line";

    // Behind a cover from 11: a shell scheduled by the last sighting may still be on its way
    // for a delay and a scan, then nothing is, and the next sighting starts the 5 s anew.
    Feed(c, 11, 16, true, false, false);
    EXPECT_LE(c.SafeFor(16), 0);
    Feed(c, 16, 17.5f, true, false, false);
    EXPECT_NEAR(c.SafeFor(17.5f), 5, 0.05f);
    Feed(c, 17.5f, 19, true, false, true);  // out again: the window runs from the step out
    EXPECT_NEAR(c.SafeFor(19), 3.5f, 0.05f);
}

TEST(TankShellClock, AShotWhileHiddenStartsTheQuietWaitAgain) {
    TankShellClock c;
    Feed(c, 0, 4, true, false, false);
    Feed(c, 4, 5, true, true, false);  // a shell into the cover at 4: it saw him over it
    Feed(c, 5, 9.5f, true, false, false);
    EXPECT_LE(c.SafeFor(9.5f), 0) << "it may have seen him again after that shot";
    Feed(c, 9.5f, 10.5f, true, false, false);
    EXPECT_GT(c.SafeFor(10.5f), 4.9f);
}

TEST(RocketSkill, ARocketRunsBesideTheViewsLineAndMeetsItFarOut) {
    // The view from over the right shoulder, the launcher lower and to its right.
    const Vec3 view(0, 1.8f, -1.5f), muzzle(0.45f, 1.45f, 0);
    struct Case {
        Vec3 target;
        float offBy;  // how far from the target the rocket passes, about
    };
    const Case cases[] = {
        {{0, 0.9f, 15}, 0.48f},  // a near tank: nearly the muzzle's whole offset
        {{0, 0.9f, 45}, 0.26f},
        {{0, 1.8f, 98.5f}, 0.0f},  // the point it steers for
    };
    for (const Case& k : cases) {
        const Vec3 end = RocketSkill::RocketEnd(muzzle, view, k.target);
        EXPECT_NEAR(glm::distance(end, k.target), k.offBy, 0.06f) << k.target.z;
        EXPECT_NEAR(glm::distance(end, muzzle), glm::distance(k.target, muzzle), 1e-3f);
        if (k.offBy > 0.1f) {
            EXPECT_GT(end.x, 0.1f) << "on the launcher's side";
        }
    }
}

}  // namespace
}  // namespace tf
