#pragma once
// What the window backend asks of the platform that differs between the desktop and the browser
// (each has its own implementation under backend/native/ and backend/web/, chosen by CMake).

#include "platform/engine/Math.h"

#include <deque>
#include <string>

namespace engine::window {

/// Whether there is anything to play sound through. On the desktop: a sound server or a sound
/// card, since asking OpenAL on a machine with neither (a test display) fills the terminal with
/// ALSA's complaints. In the browser: always.
bool soundOutputLikely();

/// Whether a window can be shown: a desktop's display server, or the browser's page.
bool displayAvailable();

/// Whether the scene renderer may smooth its edges in a multisampled target of its own (on a
/// GPU): on the desktop it does; in the browser it does not, since a phone draws two or three
/// pixels per CSS pixel, and the target, made again on every resize of the canvas, stalls the
/// page for a tenth of a second on a software renderer (an antialiased canvas costs as much).
bool offScreenMultisampling();

/// Whether the window itself turns when the game's orientation does: on the desktop it does; in
/// the browser the canvas keeps the screen's shape and the turn screen asks the player to turn.
bool windowTurnsWithOrientation();

/// How far in from each edge of the screen the game's controls keep, in framebuffer pixels: the
/// browser's safe area (a notch, rounded corners, a home bar, which the picture goes under); none
/// on the desktop.
struct ScreenInsets {
    float left = 0, right = 0, top = 0, bottom = 0;
    friend bool operator==(ScreenInsets, ScreenInsets) = default;
};
ScreenInsets safeAreaInsets();

/// A finger on the screen going down, moving, lifting or cancelled by the system, in
/// framebuffer pixels from the bottom left. Fingers are numbered from 1: pointer 0 is the mouse.
struct FingerEvent {
    enum Kind { Down, Move, Up, Cancel } kind;
    int finger;
    Vec2 position;
};

/// Starts sending the screen's touches to `out`, which must outlive the window. The browser has
/// them; a desktop window has none and leaves `out` empty.
void listenForFingers(std::deque<FingerEvent>& out);

/// Whether the screen takes fingers: a phone's or tablet's browser. A desktop window says no.
bool touchScreen();

/// Whether a finger is on the screen now: the browser also reports it as the mouse, which is
/// then ignored so one finger is never two pointers.
bool fingersDown();

/// The reason GLFW gave for its last failure, or a general one where it gives none.
std::string glfwFailure();

} // namespace engine::window
