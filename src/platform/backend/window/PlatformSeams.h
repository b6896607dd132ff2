#pragma once
// What the window backend asks of the platform that differs between the desktop and the browser
// (each has its own implementation under backend/native/ and backend/web/, chosen by CMake).

#include <string>

namespace engine::window {

/// Whether there is anything to play sound through. On the desktop: a sound server or a sound
/// card, since asking OpenAL on a machine with neither (a test display) fills the terminal with
/// ALSA's complaints. In the browser: always.
bool soundOutputLikely();

/// Whether a window can be shown: a desktop's display server, or the browser's page.
bool displayAvailable();

/// Whether the window itself turns when the game's orientation does: on the desktop it does; in
/// the browser the canvas keeps the screen's shape and the turn screen asks the player to turn.
bool windowTurnsWithOrientation();

/// The reason GLFW gave for its last failure, or a general one where it gives none.
std::string glfwFailure();

} // namespace engine::window
