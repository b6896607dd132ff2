#include "platform/backend/window/PlatformSeams.h"

namespace engine::window {

bool soundOutputLikely() {
    return true;
}

bool displayAvailable() {
    return true;
}

bool windowTurnsWithOrientation() {
    return false;
}

std::string glfwFailure() {
    // The browser's GLFW keeps no error text.
    return "the browser has no WebGL 2";
}

} // namespace engine::window
