#include "platform/backend/window/Window.h"

#include "platform/backend/window/PlatformSeams.h"

#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>

#include <algorithm>
#include <stdexcept>

namespace engine::window {

Window::Window(int width, int height, const std::string& title, bool vsync) {
    if (!glfwInit())
        throw std::runtime_error("cannot open a window: " + glfwFailure());
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    // Nothing draws with a stencil; without one a software renderer writes depth alone, a tenth
    // less of the level's frame.
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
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
        glfwTerminate();
        throw std::runtime_error("cannot open a window: " + message);
    }
    fitToScreen(width, height);
    glfwMakeContextCurrent(window_);
    glfwSwapInterval(vsync ? 1 : 0);
    glfwSetWindowUserPointer(window_, this);
    glfwSetMouseButtonCallback(window_, &Window::onMouseButton);
    glfwSetKeyCallback(window_, &Window::onKey);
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
    fitToScreen(width, height);
    glfwPollEvents();
}

void Window::fitToScreen(int width, int height) {
    // The screen under the window's centre, else the primary one.
    int x = 0, y = 0, w = 0, h = 0;
    glfwGetWindowPos(window_, &x, &y);
    glfwGetWindowSize(window_, &w, &h);
    GLFWmonitor* screen = glfwGetPrimaryMonitor();
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    for (int i = 0; i < count; ++i) {
        int mx = 0, my = 0, mw = 0, mh = 0;
        glfwGetMonitorWorkarea(monitors[i], &mx, &my, &mw, &mh);
        if (x + w / 2 >= mx && x + w / 2 < mx + mw && y + h / 2 >= my && y + h / 2 < my + mh)
            screen = monitors[i];
    }
    float scale = 1;
    if (screen) {
        int ax = 0, ay = 0, aw = 0, ah = 0, left = 0, top = 0, right = 0, bottom = 0;
        glfwGetMonitorWorkarea(screen, &ax, &ay, &aw, &ah);
        glfwGetWindowFrameSize(window_, &left, &top, &right, &bottom);
        if (aw > 0 && ah > 0)
            scale = std::min({1.0f, static_cast<float>(aw - left - right) / static_cast<float>(width),
                              static_cast<float>(ah - top - bottom) / static_cast<float>(height)});
    }
    const int fittedWidth = static_cast<int>(static_cast<float>(width) * scale);
    const int fittedHeight = static_cast<int>(static_cast<float>(height) * scale);
    if (fittedWidth != w || fittedHeight != h)
        glfwSetWindowSize(window_, fittedWidth, fittedHeight);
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
    return {static_cast<float>(x) * sx, fb.y - static_cast<float>(y) * sy};
}

void Window::onMouseButton(GLFWwindow* w, int button, int action, int) {
    auto* self = static_cast<Window*>(glfwGetWindowUserPointer(w));
    if (button == GLFW_MOUSE_BUTTON_LEFT && action != GLFW_REPEAT && !fingersDown())
        self->pointerEvents_.push_back({action == GLFW_PRESS, self->pointerPosition()});
}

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
