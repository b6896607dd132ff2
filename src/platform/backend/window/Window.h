#pragma once
// A desktop window with an OpenGL ES 3.0 context (GLFW over EGL), and its input events as a
// queue the frame loop drains.

#include "platform/engine/Math.h"

#include <deque>
#include <set>
#include <string>
#include <utility>

struct GLFWwindow;

namespace engine::window {

/// A change of the primary pointer, in framebuffer pixels from the bottom left.
struct PointerEvent {
    bool down;
    Vec2 position;
};

class Window {
public:
    /// Opens a window of `width` x `height` (smaller, in the same proportions, when the screen
    /// it opens on has less room); throws std::runtime_error when there is no display or no
    /// GLES 3 context. The depth buffer has `depthBits` where the platform offers them (the
    /// nearest it has otherwise; a browser gives at least 16).
    Window(int width, int height, const std::string& title, bool vsync, int depthBits);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    /// Takes the system's events into the queues below.
    void pollEvents();
    void swapBuffers();
    bool closeRequested() const;
    /// Resizes the window (the orientation turned), fitted to its screen as on opening.
    void resize(int width, int height);
    /// The framebuffer's size in pixels.
    Vec2 framebufferSize() const;
    /// Bits of the depth buffer the platform gave.
    int depthBits() const { return depthBits_; }
    /// The pointer's position now, in framebuffer pixels from the bottom left.
    Vec2 pointerPosition() const;

    /// Pointer presses and releases since the loop last took them.
    std::deque<PointerEvent>& pointerEvents() { return pointerEvents_; }
    const std::deque<PointerEvent>& pointerEvents() const { return pointerEvents_; }
    /// Keys (GLFW key codes) held now.
    const std::set<int>& keysHeld() const { return keysHeld_; }
    /// Keys that went down since the loop last took them.
    std::deque<int>& keyPresses() { return keyPresses_; }
    /// Minimised or without focus: the desktop's background.
    bool inBackground() const { return iconified_ || !focused_; }
    /// Whether the window's picture was lost (it was uncovered, say) since the last call, so it
    /// must be drawn again even when nothing in it changed.
    bool takeDamage() { return std::exchange(damaged_, false); }

private:
    static void onMouseButton(GLFWwindow* w, int button, int action, int mods);
    static void onKey(GLFWwindow* w, int key, int scancode, int action, int mods);
    static void onFocus(GLFWwindow* w, int focused);
    static void onIconify(GLFWwindow* w, int iconified);
    static void onRefresh(GLFWwindow* w);
    /// The largest size of `width` x `height`'s proportions, at most that size, that fits the
    /// room of the screen the window is on, its frame included.
    std::pair<int, int> fitted(int width, int height) const;

    GLFWwindow* window_ = nullptr;
    std::deque<PointerEvent> pointerEvents_;
    std::set<int> keysHeld_;
    std::deque<int> keyPresses_;
    bool focused_ = true, iconified_ = false, damaged_ = true;
    int depthBits_ = 0;
};

} // namespace engine::window
