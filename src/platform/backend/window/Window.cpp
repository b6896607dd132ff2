/*
 * Opens a GLFW window with an OpenGL ES 3.0 context and turns GLFW's callbacks into queues and
 * flags held on the Window object. The callbacks are static and find their object through the
 * window's user pointer; they run while GLFW polls, so the queues and flags change during
 * pollEvents() or resize(). The reader of a queue removes what it has taken. Opening and resizing
 * share one rule for fitting the size to the screen. The object also owns GLFW itself, from
 * glfwInit to glfwTerminate.
 */
#include "platform/backend/window/Window.h"

#include "platform/backend/window/PlatformSeams.h"

#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace engine::window {

Window::Window(int width, int height, const std::string& title, bool vsync, int depthBits) {
    // A failed glfwInit cleans up after itself, so this path needs no glfwTerminate.
    if (!glfwInit())
        throw std::runtime_error("cannot open a window: " + glfwFailure());
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    // Nothing draws with a stencil; without one a software renderer writes depth alone, a tenth
    // less of the level's frame.
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, depthBits);
    // No multisampled window: the scene renderer smooths its edges off screen where the GPU
    // can afford it, so the window opens once whatever renders it. The platform's own context
    // first: on X11 a software renderer hands GLX's pictures over in shared memory, five times
    // faster than EGL's copy through the socket. EGL where the platform's cannot make one.
    for (int api : {GLFW_NATIVE_CONTEXT_API, GLFW_EGL_CONTEXT_API}) {
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, api);
        if ((window_ = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr)))
            break;
    }
    if (!window_) {
        std::string message = glfwFailure();
        // A constructor that throws never reaches its destructor, so GLFW is shut down here by
        // hand.
        glfwTerminate();
        throw std::runtime_error("cannot open a window: " + message);
    }
    // Fitting comes after creation because it needs the window's actual position and the size of
    // its frame.
    if (auto [w, h] = fitted(width, height); w != width || h != height)
        glfwSetWindowSize(window_, w, h);
    // The depth query and the swap interval below both act on the current context, so this must
    // come first.
    glfwMakeContextCurrent(window_);
    glGetIntegerv(GL_DEPTH_BITS, &depthBits_);
    glfwSwapInterval(vsync ? 1 : 0);
    // Set before the callbacks are registered, since each of them dereferences it.
    glfwSetWindowUserPointer(window_, this);
    glfwSetMouseButtonCallback(window_, &Window::onMouseButton);
    glfwSetKeyCallback(window_, &Window::onKey);
    // The callbacks report changes, so the starting state has to be read once.
    focused_ = glfwGetWindowAttrib(window_, GLFW_FOCUSED) == GLFW_TRUE;
    iconified_ = glfwGetWindowAttrib(window_, GLFW_ICONIFIED) == GLFW_TRUE;
    glfwSetWindowFocusCallback(window_, &Window::onFocus);
    glfwSetWindowIconifyCallback(window_, &Window::onIconify);
    glfwSetWindowRefreshCallback(window_, &Window::onRefresh);
}

Window::~Window() {
    glfwDestroyWindow(window_);
    glfwTerminate();
}

void Window::pollEvents() {
    glfwPollEvents();
}
void Window::swapBuffers() {
    glfwSwapBuffers(window_);
}
bool Window::closeRequested() const {
    return glfwWindowShouldClose(window_) != 0;
}

void Window::resize(int width, int height) {
    auto [w, h] = fitted(width, height);
    glfwSetWindowSize(window_, w, h);
    // Polling here runs the callbacks too, so input may join the queues during a resize.
    glfwPollEvents();
}

// The scale is the smallest of 1 and the two room-to-size ratios, so a window is never enlarged.
// For 1280 x 720 in a room of 1366 x 576 with a 36-pixel title bar, the height allows 540 / 720 =
// 0.75 and the result is 960 x 540. When the room is unknown the size comes back unchanged.
std::pair<int, int> Window::fitted(int width, int height) const {
    int x = 0, y = 0, w = 0, h = 0;
    glfwGetWindowPos(window_, &x, &y);
    glfwGetWindowSize(window_, &w, &h);
    std::optional<ScreenRoom> room = screenRoomAt({static_cast<float>(x) + static_cast<float>(w) / 2,
                                                   static_cast<float>(y) + static_cast<float>(h) / 2});
    if (!room)
        return {width, height};
    int left = 0, top = 0, right = 0, bottom = 0;
    glfwGetWindowFrameSize(window_, &left, &top, &right, &bottom);
    const float scale =
        std::min({1.0f, static_cast<float>(room->width - left - right) / static_cast<float>(width),
                  static_cast<float>(room->height - top - bottom) / static_cast<float>(height)});
    return {static_cast<int>(static_cast<float>(width) * scale),
            static_cast<int>(static_cast<float>(height) * scale)};
}

Vec2 Window::framebufferSize() const {
    int w = 0, h = 0;
    glfwGetFramebufferSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 Window::pointerPosition() const {
    double x = 0, y = 0;
    glfwGetCursorPos(window_, &x, &y);
    int ww = 1, wh = 1;
    glfwGetWindowSize(window_, &ww, &wh);
    Vec2 fb = framebufferSize();
    // Cursor positions are in window units from the top; the game counts pixels from the bottom.
    float sx = ww > 0 ? fb.x / static_cast<float>(ww) : 1, sy = wh > 0 ? fb.y / static_cast<float>(wh) : 1;
    // With a 640 x 360 window over a 1280 x 720 framebuffer, a cursor at (100, 50) becomes (200,
    // 620).
    return {static_cast<float>(x) * sx, fb.y - static_cast<float>(y) * sy};
}

// The position is stored with the event, so a click handled some frames later still lands where it
// was made.
void Window::onMouseButton(GLFWwindow* w, int button, int action, int) {
    auto* self = static_cast<Window*>(glfwGetWindowUserPointer(w));
    if (button == GLFW_MOUSE_BUTTON_LEFT && action != GLFW_REPEAT && !fingersDown())
        self->pointerEvents_.push_back({action == GLFW_PRESS, self->pointerPosition()});
}

// Key repeats change neither container. A key pressed and released within one poll is gone from
// keysHeld_ but still stands in keyPresses_.
void Window::onKey(GLFWwindow* w, int key, int, int action, int) {
    auto* self = static_cast<Window*>(glfwGetWindowUserPointer(w));
    if (action == GLFW_PRESS) {
        self->keysHeld_.insert(key);
        self->keyPresses_.push_back(key);
    } else if (action == GLFW_RELEASE) {
        self->keysHeld_.erase(key);
    }
}

void Window::onFocus(GLFWwindow* w, int focused) {
    auto* self = static_cast<Window*>(glfwGetWindowUserPointer(w));
    self->focused_ = focused == GLFW_TRUE;
}

void Window::onRefresh(GLFWwindow* w) {
    static_cast<Window*>(glfwGetWindowUserPointer(w))->damaged_ = true;
}

void Window::onIconify(GLFWwindow* w, int iconified) {
    auto* self = static_cast<Window*>(glfwGetWindowUserPointer(w));
    self->iconified_ = iconified == GLFW_TRUE;
}

} // namespace engine::window
