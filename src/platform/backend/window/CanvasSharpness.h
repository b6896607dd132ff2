#pragma once
// How many pixels the browser's canvas is drawn with: the device's pixel ratio while frames keep
// up, fewer when they do not. Without a GPU (a browser's software renderer) every pixel is
// filled on the CPU, so a frame's cost goes with the pixel count, and three pixels per CSS pixel
// each way come out at a few frames a second. Slow frames (a trend of missing the display's
// sixtieth) cut the count to what fits in a fiftieth of a second, never below one pixel per CSS
// pixel; a steady 60 frames a second brings it back a step at a time (a step adds a fifth as many
// pixels again: frames that kept 60 stay within the budget after it, so the share does not swing
// to and fro).

#include <array>
#include <cstddef>

namespace engine::window {

class CanvasSharpness {
public:
    /// The share of the device's pixel ratio to draw at (1: all of it).
    double share() const { return share_; }
    /// After a frame that began `intervalMs` after the one before, on a device with `deviceRatio`
    /// pixels per CSS pixel: true when the share changed.
    bool frame(double intervalMs, double deviceRatio);
    /// Forgets the frames seen so far (the page was hidden or the game waited).
    void pause() { seen_ = fast_ = 0; }

private:
    static constexpr std::size_t kWindow = 4;
    double share_ = 1;
    std::array<double, kWindow> recent_{};
    std::size_t seen_ = 0;
    int fast_ = 0;
};

} // namespace engine::window
