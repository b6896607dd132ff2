// The browser's canvas gives up pixels while frames are slow and takes them back while they are
// steady, never below one pixel per CSS pixel and never up to a step found slow.

#include "platform/backend/window/CanvasSharpness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::window {
namespace {

/// Feeds `count` frames of `ms` each; how many times the share changed.
int frames(CanvasSharpness& s, int count, double ms, double ratio = 3) {
    int changes = 0;
    for (int i = 0; i < count; ++i)
        changes += s.frame(ms, ratio);
    return changes;
}

TEST(CanvasSharpness, SlowFramesCutThePixelsToTheBudgetAndNoFurtherThanOnePerCssPixel) {
    CanvasSharpness s;
    EXPECT_EQ(frames(s, 200, 16.7), 0) << "steady frames at full sharpness stay there";
    EXPECT_EQ(s.share(), 1);
    frames(s, 1, 300); // one hitch (a scene loading) is no trend
    frames(s, 3, 16.7);
    EXPECT_EQ(s.share(), 1);

    // 75 ms a frame: the pixel count scaled to a 33 ms frame is 1/1.5 of the share each way.
    CanvasSharpness slow;
    EXPECT_EQ(frames(slow, 4, 75), 1);
    EXPECT_NEAR(slow.share(), std::sqrt(1000.0 / 30 / 75), 1e-9);
    // Very slow frames cut it at once, down to one pixel per CSS pixel and no further.
    EXPECT_EQ(frames(slow, 4, 1000), 1);
    EXPECT_NEAR(slow.share(), 1.0 / 3, 1e-9);
    EXPECT_EQ(frames(slow, 40, 1000), 0);

    CanvasSharpness oneToOne;
    EXPECT_EQ(frames(oneToOne, 40, 1000, 1), 0) << "a ratio of 1 has nothing to give";
}

TEST(CanvasSharpness, SteadyFramesBringPixelsBackButNotToAStepFoundSlow) {
    CanvasSharpness s;
    frames(s, 4, 75);
    double slow = 1, cut = s.share();
    frames(s, 4, 75);
    double cutAgain = s.share();
    ASSERT_LT(cutAgain, cut);

    // Two seconds of steady frames: one step up, then another, but not back to the slow steps.
    EXPECT_EQ(frames(s, 119, 16.7), 0);
    EXPECT_EQ(frames(s, 1, 16.7), 1);
    EXPECT_NEAR(s.share(), cutAgain * 1.25, 1e-9);
    frames(s, 2000, 16.7);
    EXPECT_LT(s.share(), cut);
    EXPECT_LT(s.share(), slow);

    // A frame that is not steady starts the count again.
    CanvasSharpness t;
    frames(t, 4, 75);
    double low = t.share();
    frames(t, 100, 16.7);
    frames(t, 1, 25);
    frames(t, 100, 16.7);
    EXPECT_EQ(t.share(), low);
}

} // namespace
} // namespace engine::window
