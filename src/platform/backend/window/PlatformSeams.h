#pragma once
// What the window backend asks of the platform that differs between the desktop and the browser
// (each has its own implementation under backend/native/ and backend/web/, chosen by CMake).

#include "platform/engine/Math.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace engine::window {

/// Whether there is anything to play sound through. On the desktop: a sound server or a sound
/// card, since asking OpenAL on a machine with neither (a test display) fills the terminal with
/// ALSA's complaints. In the browser: always.
bool soundOutputLikely();

/// Calls `open` once a sound device may be opened: on the desktop at once; in the browser inside
/// the player's first tap, click or key, since a page's sound cannot start before one anyway and
/// making its AudioContext would lengthen the start-up by a sixth. A later call replaces a
/// waiting `open`; an empty one cancels it.
void whenSoundMayStart(const std::function<void()>& open);

/// Makes a GL extension usable on the current context and says whether it is. On the desktop
/// every extension the driver lists is; a WebGL context enables each on request, and the page's
/// enables none by itself, since enabling all thirty at its creation lengthened the start-up.
bool enableGlExtension(const char* name);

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

/// The room a window may take on the screen under `point` (desktop coordinates): its work area,
/// less the system's panels. The browser has none to give: the page sizes the canvas.
struct ScreenRoom {
    int x = 0, y = 0, width = 0, height = 0;
};
std::optional<ScreenRoom> screenRoomAt(Vec2 point);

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
