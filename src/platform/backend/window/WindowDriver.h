#pragma once
// Runs the engine in a desktop window: a fixed-step frame loop at the target frame rate, the
// window's mouse, touch and keyboard mapped onto the engine's input, pointer presses routed to
// the UI and the SDK overlays, the scene and its UI drawn, sound played, and screenshots.
//
// Keys: arrows or WASD set the axes "Horizontal" and "Vertical" (-1 to 1); space holds the
// virtual button "Brake"; Enter presses "Submit" and Escape "Cancel". The mouse's movement sets
// "Mouse X" and "Mouse Y"; its left button is mouse button 0 and finger 0 of the touches.

#include "platform/backend/window/Gl.h"
#include "platform/backend/window/UiLayout.h"
#include "platform/engine/Engine.h"

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace engine::window {

struct WindowOptions {
    /// The landscape size; portrait turns it to height x width.
    int width = 1280, height = 720;
    /// Simulated seconds per engine frame.
    double step = 1.0 / 60.0;
    /// Stop after this many engine frames, or this many simulated seconds.
    std::optional<long> frames;
    std::optional<double> seconds;
    /// Write a PNG of the window after the last frame and exit. Frames then run as fast as they
    /// are drawn, so the picture is the same on a fast and a slow machine.
    std::optional<std::string> screenshot;
    /// Sound through OpenAL; without a sound device the game plays silently.
    bool sound = true;
    /// Build index of the first scene.
    int startScene = 0;
    /// Bits of the depth buffer asked for: 16 draws as a phone whose browser gives no more does.
    int depthBits = 24;
};

class WindowDriver {
public:
    /// Opens the window on the engine; throws std::runtime_error when no window can be opened.
    WindowDriver(Engine& engine, const WindowOptions& options);
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;
    ~WindowDriver();

    /// Takes the window's events, runs one engine frame of the fixed step and plays its sound.
    void step();
    /// Draws the scene, its UI and the overlays, and shows the picture.
    void draw();
    /// One step and one draw.
    void frame() {
        step();
        draw();
    }
    /// Makes every GL object again (programs, buffers, textures, the font's atlas), for a context
    /// that was lost and has come back; the next draw shows the picture again.
    void remakeGraphics();
    /// Writes the last drawn picture as a PNG; false when it cannot.
    bool screenshot(const std::string& path);
    bool closeRequested() const;
    /// The framebuffer's size in pixels.
    Vec2 screenSize() const;
    /// Bits of the window's depth buffer, as the platform gave them.
    int depthBits() const;
    /// Whether a press or a release waits to be handed to the game: it was made on the picture
    /// of today's size, so a resize waits until none does.
    bool inputPending() const;
    /// The part of a framebuffer of `screen` pixels that the controls keep inside: all of it but
    /// the platform's safe-area insets (a phone's notch and bars), each at most half the screen.
    Rect safeArea(Vec2 screen) const;
    /// Meshes drawn in the last picture.
    int meshesDrawn() const;
    /// Draw calls and triangles of the last frame (its stills too): none when its picture was
    /// the one on screen already.
    DrawCounts drawCounts() const;
    /// Pictures drawn and shown so far; a frame whose picture is the one on screen draws none.
    int picturesDrawn() const;
    Engine& engine() { return engine_; }

private:
    struct Parts;
    void feedInput();
    /// Adds the fingers on the screen to the frame's touches (the mouse is touch 0).
    void feedFingers(std::vector<Touch>& touches);
    void followOrientation();
    /// Reads the platform's safe area, logging a change.
    void followSafeArea();
    /// Works out the picture of a framebuffer of `screen` pixels and its signature ...
    void prepare(Vec2 screen);
    /// ... and draws it.
    void render();

    Engine& engine_;
    WindowOptions options_;
    std::unique_ptr<Parts> parts_;
};

/// The frame loop's one turn, the same on every platform: the desktop's loop calls frame() and
/// sleeps idle() seconds between calls, the browser's animation-frame callback calls frame().
class FrameLoop {
public:
    FrameLoop(WindowDriver& driver, const WindowOptions& options);
    /// Runs the fixed steps that have come due in real time and draws one picture (with
    /// --screenshot: one step and one picture); false once the game is over: it quit, the
    /// window closed or the frame limit is reached.
    bool frame();
    /// Seconds until the next step comes due.
    double idle() const;
    /// The loop stands still (the page holds the game): the time until its next turn is not the
    /// game's.
    void holdClock() { last_ = Clock::now(); }

private:
    using Clock = std::chrono::steady_clock;
    bool finished() const { return limit_ >= 0 && frames_ >= limit_; }
    double frameTime() const;

    WindowDriver& driver_;
    WindowOptions options_;
    long limit_ = -1, frames_ = 0;
    Clock::time_point last_;
    double behind_ = 0;
};

/// Runs the frame loop of the platform (backend/native/ or backend/web/) over the driver until
/// the game is over; returns the exit status. The browser's returns at once and keeps the
/// driver running on the page's animation frames.
int runFrameLoop(std::unique_ptr<WindowDriver> driver, const WindowOptions& options, std::ostream& err);
/// True where runFrameLoop (and so runWindow) returns while the game goes on (the browser): the
/// caller then keeps the engine, and whatever it uses, alive for good.
bool framesGoOnAfterReturn();
/// After the last frame: writes the screenshot when asked; the exit status.
int finishFrameLoop(WindowDriver& driver, const WindowOptions& options, std::ostream& err);

/// Runs the game in a window until it quits, the window closes, or a frame or time limit is
/// reached; writes the screenshot when asked. Returns the exit status: 0, or 1 when the window
/// cannot be opened or the screenshot cannot be written (the reason goes to `err`).
int runWindow(Engine& engine, const WindowOptions& options, std::ostream& err);

} // namespace engine::window
