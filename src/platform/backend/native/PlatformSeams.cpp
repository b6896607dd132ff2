#include "platform/backend/window/PlatformSeams.h"

#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace engine::window {

bool soundOutputLikely() {
    if (std::getenv("PULSE_SERVER") || std::getenv("ALSOFT_CONF"))
        return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        std::error_code ec;
        for (const char* socket : {"/pulse/native", "/pipewire-0"})
            if (std::filesystem::exists(std::string(runtime) + socket, ec))
                return true;
    }
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    return cards && std::getline(cards, first) && first.find("no soundcards") == std::string::npos &&
           !first.empty();
}

ScreenInsets safeAreaInsets() {
    return {};
}

void whenSoundMayStart(const std::function<void()>& open) {
    if (open)
        open();
}

bool enableGlExtension(const char* name) {
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions && std::strstr(extensions, (std::string("GL_") + name).c_str());
}

bool displayAvailable() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

bool offScreenMultisampling() {
    return true;
}

bool windowTurnsWithOrientation() {
    return true;
}

std::optional<ScreenRoom> screenRoomAt(Vec2 point) {
    int count = 0;
    GLFWmonitor** monitors = glfwGetMonitors(&count);
    std::optional<ScreenRoom> primary;
    for (int i = 0; i < count; ++i) {
        ScreenRoom r;
        glfwGetMonitorWorkarea(monitors[i], &r.x, &r.y, &r.width, &r.height);
        if (r.width <= 0 || r.height <= 0)
            continue;
        if (point.x >= static_cast<float>(r.x) && point.x < static_cast<float>(r.x + r.width) &&
            point.y >= static_cast<float>(r.y) && point.y < static_cast<float>(r.y + r.height))
            return r;
        if (monitors[i] == glfwGetPrimaryMonitor())
            primary = r;
    }
    return primary;
}

std::string glfwFailure() {
    const char* text = nullptr;
    glfwGetError(&text);
    return text ? text : "unknown error";
}

void listenForFingers(std::deque<FingerEvent>&) {}

bool touchScreen() {
    // GLFW reports no touch screen; a touch monitor's taps arrive as the mouse.
    return false;
}

bool fingersDown() {
    return false;
}

} // namespace engine::window
