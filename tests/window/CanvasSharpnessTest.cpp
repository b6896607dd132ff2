// The browser's canvas gives up pixels while frames are slow and takes them back while they are
// steady, never below one pixel per CSS pixel and never for a stall or two.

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
    frames(s, 2, 300); // a scene loading stalls a frame or two: no trend
    frames(s, 2, 16.7);
    frames(s, 1, 300);
    frames(s, 3, 16.7);
    EXPECT_EQ(s.share(), 1);

    // A frame every other sixtieth (a software renderer's 30 a second) is slow.
    CanvasSharpness missing;
    EXPECT_EQ(frames(missing, 4, 33.3), 1);
    // 75 ms a frame: the pixel count scaled to a 20 ms frame.
    CanvasSharpness slow;
    EXPECT_EQ(frames(slow, 4, 75), 1);
    EXPECT_NEAR(slow.share(), std::sqrt(1000.0 / 50 / 75), 1e-9);
    // Very slow frames cut it at once, down to one pixel per CSS pixel and no further.
    EXPECT_EQ(frames(slow, 4, 1000), 1);
    EXPECT_NEAR(slow.share(), 1.0 / 3, 1e-9);
    EXPECT_EQ(frames(slow, 40, 1000), 0);

    CanvasSharpness oneToOne;
    EXPECT_EQ(frames(oneToOne, 40, 1000, 1), 0) << "a ratio of 1 has nothing to give";
}

TEST(CanvasSharpness, SteadyFramesBringThePixelsBackAStepAtATime) {
    CanvasSharpness s;
    frames(s, 4, 75);
    frames(s, 4, 75);
    double cut = s.share();
    ASSERT_LT(cut, 0.5);

    // Two seconds of steady frames make a step; a frame that is not steady starts the count again.
    EXPECT_EQ(frames(s, 119, 16.7), 0);
    frames(s, 1, 25);
    EXPECT_EQ(frames(s, 119, 16.7), 0);
    EXPECT_EQ(frames(s, 1, 16.7), 1);
    EXPECT_NEAR(s.share(), cut * 1.1, 1e-9);
    // Frames that kept 60 stay within the budget with the step's pixels: no swing back.
    EXPECT_EQ(frames(s, 300, 16.7 * 1.1 * 1.1), 0);
    // Up to the device's own ratio, and no further.
    frames(s, 2000, 16.7);
    EXPECT_EQ(s.share(), 1);
    EXPECT_EQ(frames(s, 500, 16.7), 0);
}

} // namespace
} // namespace engine::window
