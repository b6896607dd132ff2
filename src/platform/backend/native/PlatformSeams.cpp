/*
 * Answers the window code's questions about the desktop from environment variables, the file
 * system and GLFW, or with fixed values where nothing is probed. No state is kept here between
 * calls.
 */
#include "platform/backend/window/PlatformSeams.h"

#include <GLFW/glfw3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace engine::window {

bool soundOutputLikely() {
    if (std::getenv("PULSE_SERVER") || std::getenv("ALSOFT_CONF"))
        return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        // With an error code, exists() returns false for a path it cannot check instead of
        // throwing.
        std::error_code ec;
        for (const char* socket : {"/pulse/native", "/pipewire-0"})
            if (std::filesystem::exists(std::string(runtime) + socket, ec))
                return true;
    }
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    // Without a card, ALSA's list still has a line, which says "no soundcards", so the text is
    // checked too.
    return cards && std::getline(cards, first) && first.find("no soundcards") == std::string::npos &&
           !first.empty();
}

ScreenInsets safeAreaInsets() {
    return {};
}

bool displayAvailable() {
    // A variable that is set but empty counts as no display.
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

std::string glfwFailure() {
    const char* text = nullptr;
    // Reading the error also clears it, so a second call gives the fallback text unless GLFW
    // failed again.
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
