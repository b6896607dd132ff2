#include "platform/backend/window/CanvasSharpness.h"

#include <algorithm>
#include <cmath>

namespace engine::window {

namespace {

// A frame that misses the display's sixtieth is slow: what counts is the frames shown, and a
// software renderer that takes 33 ms a frame shows thirty.
constexpr double kBudgetMs = 1000.0 / 50;
constexpr double kSteadyMs = 1000.0 / 55;
constexpr int kSteadyFrames = 120; // two seconds at 60
constexpr double kStepUp = 1.1;

} // namespace

bool CanvasSharpness::frame(double intervalMs, double deviceRatio) {
    recent_[seen_++ % kWindow] = intervalMs;
    fast_ = intervalMs < kSteadyMs ? std::min(fast_ + 1, kSteadyFrames) : 0;
    if (seen_ < kWindow)
        return false;
    std::array<double, kWindow> sorted = recent_;
    std::sort(sorted.begin(), sorted.end());
    // Slow when three frames in four are: a scene loading stalls one or two, which is no trend.
    double typical = sorted[1];
    double least = std::min(1.0, 1 / deviceRatio);
    double was = share_;
    // The pixel count goes with the square of the share.
    if (typical > 1.2 * kBudgetMs && share_ > least)
        share_ = std::max(least, share_ * std::sqrt(kBudgetMs / typical));
    else if (fast_ >= kSteadyFrames)
        share_ = std::min(1.0, share_ * kStepUp);
    if (share_ == was)
        return false;
    pause();
    return true;
}

} // namespace engine::window
