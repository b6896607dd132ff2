/*
 * Answers the window layer's platform questions for a browser page. Touch callbacks turn each
 * changed touch point into a FingerEvent in canvas pixels and append it to the queue handed to
 * listenForFingers; beside it they keep the set of fingers now down, which fingersDown reads.
 * Safe-area insets are read from the page at each request, and the other functions ask the browser
 * or give a fixed answer.
 */
#include "platform/backend/window/PlatformSeams.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <set>

namespace engine::window {

namespace {

// Borrowed from the caller of listenForFingers: the deque has to outlive the callbacks, which
// nothing here unregisters.
std::deque<FingerEvent>* fingerQueue = nullptr;
std::set<int> fingersOnScreen;

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
    if (!fingerQueue)
        return EM_FALSE;
    double cssWidth = 1, cssHeight = 1;
    int width = 1, height = 1;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    emscripten_get_canvas_element_size("#canvas", &width, &height);
    // Touches arrive in CSS pixels, events leave in canvas pixels: a canvas 1170 pixels wide shown
    // at 390 CSS pixels gives sx = 3. A canvas with no size on the page gets 1 instead of a
    // division by zero.
    float sx = cssWidth > 0 ? static_cast<float>(width / cssWidth) : 1;
    float sy = cssHeight > 0 ? static_cast<float>(height / cssHeight) : 1;
    FingerEvent::Kind kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? FingerEvent::Down
                             : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? FingerEvent::Move
                             : type == EMSCRIPTEN_EVENT_TOUCHEND  ? FingerEvent::Up
                                                                  : FingerEvent::Cancel;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that did not change; without this test a second finger's
        // touch would report the first one as Down again.
        if (!t.isChanged)
            continue;
        int finger = static_cast<int>(t.identifier) + 1;
        if (kind == FingerEvent::Down)
            fingersOnScreen.insert(finger);
        else if (kind != FingerEvent::Move)
            fingersOnScreen.erase(finger);
        // The browser's y runs down and the game's runs up: with height 600 and sy 2, clientY 100
        // becomes 400. Both client coordinates count from the viewport's corner, so this relies on
        // the canvas starting there.
        Vec2 p{static_cast<float>(t.clientX) * sx,
               static_cast<float>(height) - static_cast<float>(t.clientY) * sy};
        fingerQueue->push_back({kind, finger, p});
    }
    // Not handled here: the page stops the browser's own gestures.
    return EM_FALSE;
}

// The page's #safe-area element has the insets as its padding (CSS pixels), turned here into the
// canvas's pixels.
// clang-format off
EM_JS(void, readSafeArea, (float* out), {
    const probe = document.getElementById("safe-area");
    const canvas = Module.canvas;
    if (!probe || !canvas || !canvas.clientWidth || !canvas.clientHeight) {
        // `out` is a byte address while HEAPF32 is indexed in four-byte floats, hence the shift by
        // two.
        HEAPF32.fill(0, out >> 2, (out >> 2) + 4);
        return;
    }
    const style = getComputedStyle(probe);
    const sx = canvas.width / canvas.clientWidth, sy = canvas.height / canvas.clientHeight;
    HEAPF32[out >> 2] = parseFloat(style.paddingLeft) * sx;
    HEAPF32[(out >> 2) + 1] = parseFloat(style.paddingRight) * sx;
    HEAPF32[(out >> 2) + 2] = parseFloat(style.paddingTop) * sy;
    HEAPF32[(out >> 2) + 3] = parseFloat(style.paddingBottom) * sy;
});
// clang-format on

} // namespace

ScreenInsets safeAreaInsets() {
    float edges[4];
    readSafeArea(edges);
    // parseFloat gives NaN for text that is no number. NaN, infinite and negative edges all become
    // 0 here.
    for (float& e : edges)
        e = std::isfinite(e) && e > 0 ? e : 0;
    return {edges[0], edges[1], edges[2], edges[3]};
}

void listenForFingers(std::deque<FingerEvent>& out) {
    fingerQueue = &out;
    // On the window in the capture phase, so a finger is known before GLFW sees it as the mouse.
    const char* target = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_touchstart_callback(target, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(target, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(target, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(target, nullptr, EM_TRUE, onTouch);
}

bool touchScreen() {
    return EM_ASM_INT({ return navigator.maxTouchPoints > 0 || matchMedia("(pointer: coarse)").matches; }) !=
           0;
}

bool fingersDown() {
    return !fingersOnScreen.empty();
}

bool soundOutputLikely() {
    return true;
}

bool displayAvailable() {
    return true;
}

bool offScreenMultisampling() {
    return false;
}

bool windowTurnsWithOrientation() {
    return false;
}

std::string glfwFailure() {
    // The browser's GLFW keeps no error text.
    return "the browser has no WebGL 2";
}

} // namespace engine::window
