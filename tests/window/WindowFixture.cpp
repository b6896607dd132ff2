/*
 * Runs the game in a window on an X server started for the test and works it from outside: pointer
 * events go in over a second X connection, and pixels come back through PNG files or straight from
 * the server. SetUp starts the server, open() adds the window, and the clicks, steps and pictures
 * need both. The test runs the frames itself, so a click is a series of events with frames between
 * them. Points count from the bottom left and are flipped where picture rows or X coordinates
 * count from the top.
 */
#include "window/WindowFixture.h"

#include "platform/backend/window/OverlayLayout.h"
#include "platform/backend/window/UiLayout.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cmath>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <set>

namespace testing_support {

engine::Color Picture::at(float x, float y) const {
    // A point outside takes the nearest edge pixel. In 720 rows, y = 0 reads row 719 and y = 719
    // reads row 0; y = 720 would be row -1 and is held at 0. The picture must not be empty, as the
    // clamp needs an upper bound of at least 0.
    int px = std::clamp(static_cast<int>(x), 0, width - 1);
    int py = std::clamp(height - 1 - static_cast<int>(y), 0, height - 1);
    const unsigned char* p = &rgb[static_cast<std::size_t>((py * width + px) * 3)];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
}

double Picture::share(float x, float y, float w, float h, engine::Color c, float tolerance) const {
    int hits = 0, total = 0;
    // Every second pixel each way will do for a share: a 200 by 100 box takes 100 * 50 = 5000
    // samples.
    for (float py = y; py < y + h; py += 2)
        for (float px = x; px < x + w; px += 2) {
            engine::Color p = at(px, py);
            ++total;
            if (std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance &&
                std::abs(p.b - c.b) <= tolerance)
                ++hits;
        }
    return total ? static_cast<double>(hits) / total : 0;
}

int Picture::colours(float x, float y, float w, float h) const {
    std::set<int> seen;
    for (float py = y; py < y + h; py += 1)
        for (float px = x; px < x + w; px += 1) {
            engine::Color p = at(px, py);
            // Each channel is cut to 16 levels and packed into one number, so near shades can fall
            // together: 255, 128, 0 becomes 15, 7, 0 and the key 15 * 256 + 7 * 16 = 3952.
            seen.insert(static_cast<int>(p.r * 15) * 256 + static_cast<int>(p.g * 15) * 16 +
                        static_cast<int>(p.b * 15));
        }
    return static_cast<int>(seen.size());
}

Picture readPng(const std::string& path) {
    Picture p;
    int channels = 0;
    // The 3 asks for RGB whatever the file holds, and the size below relies on it. A file that
    // can't be read leaves rgb empty.
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
    if (!data)
        return p;
    p.rgb.assign(data, data + static_cast<std::size_t>(p.width * p.height * 3));
    stbi_image_free(data);
    return p;
}

void WindowFixture::SetUp() {
    // Keep Mesa's driver loaded to the end, so the leak checker can name (and skip) what it keeps.
    static bool pinned = [] {
        for (const char* lib :
             {"libEGL.so.1", "libGLESv2.so.2", "libEGL_mesa.so.0", "libGLdispatch.so.0", "libX11-xcb.so.1",
              "libXcursor.so.1", "libXrandr.so.2", "libXi.so.6", "libXinerama.so.1", "libXrender.so.1",
              "libXext.so.6", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
            dlopen(lib, RTLD_NOW | RTLD_NODELETE);
        return true;
    }();
    (void)pinned;
    // A skip or a failed assert leaves SetUp early, but TearDown still runs, hence its check for a
    // null display.
    if (!Xvfb::installed())
        GTEST_SKIP() << "Xvfb is not installed";
    xvfb = std::make_unique<Xvfb>(xvfbScreen);
    ASSERT_TRUE(xvfb->running()) << "Xvfb did not start";
    display = XOpenDisplay(xvfb->display().c_str());
    ASSERT_NE(display, nullptr);
}

void WindowFixture::TearDown() {
    // The window goes while its engine and X server are still there. The connection is closed
    // before the server ends with the fixture's members, because Xlib ends the process when it
    // finds its server gone.
    window.reset();
    if (display)
        XCloseDisplay(static_cast<Display*>(display));
    // A failed test keeps its pictures for a look.
    if (!HasFailure()) {
        std::error_code ec;
        std::filesystem::remove_all(tempDir(), ec);
    }
}

std::filesystem::path WindowFixture::tempDir() const {
    // The process id keeps test programs running side by side from deleting each other's pictures.
    return std::filesystem::temp_directory_path() / ("parking-window-" + std::to_string(getpid()));
}

void WindowFixture::open(engine::window::WindowOptions options, engine::Engine* engine) {
    options.sound = false;
    window = std::make_unique<engine::window::WindowDriver>(engine ? *engine : *t, options);
}

engine::Vec2 WindowFixture::centreOf(const std::string& path) {
    engine::Engine& e = window->engine();
    engine::GameObject* o = e.find(path);
    EXPECT_NE(o, nullptr) << path;
    for (const auto& element : engine::window::layoutUi(e, window->screenSize()))
        if (element.object == o)
            return element.rect.centre();
    ADD_FAILURE() << path << " is not on screen";
    return {};
}

void WindowFixture::clickWidget(const std::string& path) {
    // Ads go first, as one on top would take the click. The layout is read after the frames that
    // closing them takes.
    EXPECT_TRUE(settle());
    click(centreOf(path));
}

bool WindowFixture::stepUntil(const std::function<bool()>& condition, double seconds) {
    engine::Engine& e = window->engine();
    // Timed by the engine's unscaled clock, so the wait also ends while the game's own time is
    // stopped. A condition that already holds returns true without a frame.
    double end = e.time().unscaledTime() + seconds;
    while (!condition()) {
        if (e.time().unscaledTime() > end)
            return false;
        // Laid out anew each turn, because an ad may get its close button only after its
        // countdown; until then it gets plain steps.
        auto overlays =
            engine::window::layoutOverlays(e.overlays(), window->screenSize(), e.time().unscaledTime());
        if (overlays.fullScreen && overlays.fullScreen->close)
            click(overlays.fullScreen->close->rect.centre());
        else
            window->step();
    }
    return true;
}

namespace {

/// The game's window: the server's only top-level window that is shown.
XWindowAttributes gameWindow(Display* d, Window* id = nullptr) {
    Window root = DefaultRootWindow(d), parent, *children = nullptr;
    unsigned count = 0;
    XWindowAttributes found{};
    XQueryTree(d, root, &root, &parent, &children, &count);
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable) {
            // XQueryTree lists windows from the bottom up, so of several shown ones the topmost
            // stays. With none shown, the result is zeroed and the id untouched.
            found = a;
            if (id)
                *id = children[i];
        }
    }
    if (children)
        XFree(children);
    return found;
}

} // namespace

Picture WindowFixture::onScreen() {
    auto* d = static_cast<Display*>(display);
    Window id = 0;
    XWindowAttributes a = gameWindow(d, &id);
    Picture p;
    XImage* image = id ? XGetImage(d, id, 0, 0, static_cast<unsigned>(a.width),
                                   static_cast<unsigned>(a.height), AllPlanes, ZPixmap)
                       : nullptr;
    if (!image)
        return p;
    p.width = a.width, p.height = a.height;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            // Red is in bits 16 to 23, green in 8 to 15, blue in 0 to 7, and each cast drops the
            // bits above: 0x336699 gives 0x33, 0x66, 0x99.
            unsigned long pixel = XGetPixel(image, x, y);
            p.rgb.insert(p.rgb.end(),
                         {static_cast<unsigned char>(pixel >> 16), static_cast<unsigned char>(pixel >> 8),
                          static_cast<unsigned char>(pixel)});
        }
    XDestroyImage(image);
    return p;
}

void WindowFixture::click(engine::Vec2 p) {
    auto* d = static_cast<Display*>(display);
    XWindowAttributes a = gameWindow(d);
    // XTest counts from the top left of the whole screen. In a window at 0, 0 and 720 high, the
    // point 640, 180 becomes 640, 540. The window is looked up for each click, since it may have
    // turned since the last.
    int x = a.x + static_cast<int>(p.x), y = a.y + static_cast<int>(static_cast<float>(a.height) - p.y);
    // Each event is waited for until the game has read it, then the frames the game needs to
    // act on it run.
    const engine::Input& input = window->engine().input();
    XTestFakeMotionEvent(d, DefaultScreen(d), x, y, 0);
    XSync(d, False);
    untilRead("the pointer's move", [&] {
        return std::abs(input.mousePosition().x - p.x) < 1.5f &&
               std::abs(input.mousePosition().y - p.y) < 1.5f;
    });
    frames(2);
    XTestFakeButtonEvent(d, 1, True, 0);
    XSync(d, False);
    untilRead("the press", [&] { return input.getMouseButton(0); });
    frames(2);
    XTestFakeButtonEvent(d, 1, False, 0);
    XSync(d, False);
    untilRead("the release", [&] { return !input.getMouseButton(0); });
    frames(3);
}

void WindowFixture::untilRead(const char* what, const std::function<bool()>& read) {
    // The X server delivers within a few frames; a second of frames is a lost event.
    for (int i = 0; i < 60; ++i) {
        if (read())
            return;
        window->frame();
    }
    ADD_FAILURE() << "the game never read " << what;
}

void WindowFixture::frames(int n) {
    for (int i = 0; i < n; ++i)
        window->frame();
}

std::string WindowFixture::tempPath(const std::string& name) const {
    auto dir = tempDir();
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

Picture WindowFixture::shot(const std::string& name) {
    // PARKING_SCREENSHOT_DIR=docs/screenshots keeps the pictures (the README's come from here).
    const char* keep = std::getenv("PARKING_SCREENSHOT_DIR");
    // Kept pictures lie outside tempDir(), so TearDown leaves them alone. Their folder isn't
    // created here.
    std::string path =
        keep ? (std::filesystem::path(keep) / (name + ".png")).string() : tempPath(name + ".png");
    EXPECT_TRUE(window->screenshot(path));
    return readPng(path);
}

} // namespace testing_support
