#pragma once
// A game window on a private X server, real pointer clicks through XTest, and screenshots read
// back for their pixels.

#include "platform/backend/window/WindowDriver.h"
#include "support/TestEngine.h"
#include "window/Xvfb.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

/// A PNG read back: rows from the top, RGB.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    /// The pixel at `x`, `y` counted from the bottom left, as the game counts.
    engine::Color at(float x, float y) const;
    /// How many pixels of a box (bottom-left coordinates) are within `tolerance` of `color`.
    double share(float x, float y, float w, float h, engine::Color color, float tolerance = 0.08f) const;
    /// How many distinct colours (rounded) a box holds: text on a panel has many.
    int colours(float x, float y, float w, float h) const;
};

Picture readPng(const std::string& path);

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    /// Opens the window with `options` on `engine` (the fixture's own when none).
    void open(engine::window::WindowOptions options = {}, engine::Engine* engine = nullptr);
    /// A real click of the left button at `p` (framebuffer pixels from the bottom left).
    void click(engine::Vec2 p);
    /// Runs frames with the window's events.
    void frames(int n);
    /// Runs frames until the game has read the event `read` looks for; a failure names `what`.
    void untilRead(const char* what, const std::function<bool()>& read);
    /// A screenshot of the window, read back.
    Picture shot(const std::string& name);
    /// What the X server shows in the window now (shot() draws the picture again).
    Picture onScreen();
    std::string tempPath(const std::string& name) const;
    /// Where this test's pictures go; removed after a test that passed.
    std::filesystem::path tempDir() const;
    /// The centre of the widget at `path` as the window lays it out.
    engine::Vec2 centreOf(const std::string& path);
    /// Clicks the widget at `path`, once no full-screen ad covers it.
    void clickWidget(const std::string& path);
    /// Runs engine frames until no full-screen ad is on screen, closing them.
    bool settle() {
        return stepUntil([this] { return window->engine().overlays().fullScreen() == nullptr; }, 30);
    }
    /// Runs engine frames for `seconds`, closing full-screen ads as they come.
    void wait(double seconds) {
        stepUntil([] { return false; }, seconds);
    }
    /// Runs engine frames (not drawn) until `condition` holds, closing every full-screen ad with
    /// a real click on its close button meanwhile; false when `seconds` pass first.
    bool stepUntil(const std::function<bool()>& condition, double seconds);

    /// The X server's one screen, set before SetUp runs.
    std::string xvfbScreen = "1920x1920x24";
    std::unique_ptr<Xvfb> xvfb;
    TestEngine t;
    std::unique_ptr<engine::window::WindowDriver> window;
    void* display = nullptr;
};

} // namespace testing_support
