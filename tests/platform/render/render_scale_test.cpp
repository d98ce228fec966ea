// The render scale: the command-line setting and the dynamic mode's hold on the frame time.
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/console_vars.h"
#include "platform/render/render_scale.h"

namespace tf {
namespace {

// Feeds made-up frame times to the render scale controller and checks the scale that comes out,
// then checks how console variables become settings. Dynamic mode here aims at 16.7 ms and moves
// between 0.5 and 1.0, while a fixed scale ignores the frame times. A controller keeps its scale
// from one feed to the next, so the order of the checks within a test matters.
RenderScaleSettings Dynamic(float start) {
    RenderScaleSettings s;
    s.scale = start;
    s.dynamic = true;
    s.targetMs = 16.7f;
    return s;
}

// Feeds `frames` frames of `ms` each; returns the scale after them.
float Feed(RenderScaleController& c, float ms, int frames) {
    for (int i = 0; i < frames; ++i) c.Update(ms);
    return c.scale();
}

TEST(RenderScale, DynamicModeLowersTheScaleWhenFramesRunOverAndRaisesItWhenWellUnder) {
    RenderScaleController c(Dynamic(0.75f));
    EXPECT_LT(Feed(c, 25, 30), 0.75f) << "half a second over the target";
    EXPECT_FLOAT_EQ(Feed(c, 25, 600), 0.5f) << "never below the least scale";
    EXPECT_GT(Feed(c, 8, 60), 0.5f) << "well under the target: back up";
    EXPECT_FLOAT_EQ(Feed(c, 8, 600), 1.0f) << "never above full resolution";
    // 15 ms is under the 16.7 ms target, so a scale already at the top must not fall.
    const float held = Feed(c, 15, 600);
    EXPECT_FLOAT_EQ(held, 1.0f) << "inside the band the scale stays";
}

TEST(RenderScale, HitchesAndNonsenseTimesAreIgnored) {
    RenderScaleController c(Dynamic(0.75f));
    // All values go to one controller, so a single one that leaked in would also upset the checks
    // after it.
    for (float ms : {500.0f, -1.0f, 0.0f, std::numeric_limits<float>::quiet_NaN(),
                     std::numeric_limits<float>::infinity()})
        EXPECT_FLOAT_EQ(Feed(c, ms, 100), 0.75f) << ms;
}

TEST(RenderScale, FixedModeKeepsItsScaleAndTheSettingIsClamped) {
    RenderScaleSettings fixed;
    fixed.scale = 0.6f;
    RenderScaleController c(fixed);
    EXPECT_FLOAT_EQ(Feed(c, 40, 600), 0.6f);

    // The variables are shared by the whole process, so they are reset here and again at the end.
    ConsoleVars::ResetToDefaults();
    RenderScaleSettings::FromConsoleVars();  // defines the variables
    struct Case {
        const char* assignment;
        float scale;
    } cases[] = {
        {"render.scale=0.5", 0.5f}, {"render.scale=3", 1.0f}, {"render.scale=0.01", 0.25f}};
    for (const Case& k : cases) {
        // Out-of-range numbers are still accepted as assignments; the settings read back hold them
        // to 0.25 at least and 1.0 at most.
        ASSERT_TRUE(ConsoleVars::Assign(k.assignment));
        EXPECT_FLOAT_EQ(RenderScaleSettings::FromConsoleVars().scale, k.scale) << k.assignment;
    }
    ASSERT_TRUE(ConsoleVars::Assign("render.dynamicScale=1"));
    EXPECT_TRUE(RenderScaleSettings::FromConsoleVars().dynamic);
    ConsoleVars::ResetToDefaults();
}

}  // namespace
}  // namespace tf
