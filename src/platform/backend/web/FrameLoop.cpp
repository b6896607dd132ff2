#include "platform/backend/window/CanvasSharpness.h"
#include "platform/backend/window/WindowDriver.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

namespace engine::window {

namespace {

// The page's side: the turn screen, the orientation the game wants (page.js locks it on the
// first tap where the browser allows), and the sound, which stops while the page is hidden.
// clang-format off
EM_JS(void, showTurnScreen, (int shown, int portrait), {
    let turn = document.getElementById("turn");
    if (!turn) {
        turn = document.createElement("div");
        turn.id = "turn";
        turn.dataset.pageScreen = "";
        turn.setAttribute("role", "alert");
        document.body.appendChild(turn);
    }
    turn.textContent = (portrait ? "Turn your phone upright to play" : "Turn your phone sideways to play") +
        "\n(if it stays as it is, unlock rotation)";
    turn.style.whiteSpace = "pre-line";
    turn.style.display = shown ? "flex" : "none";
    Module.wantedOrientation = portrait ? "portrait" : "landscape";
});

EM_JS(void, setSoundRunning, (int running), {
    if (typeof AL === "undefined" || !AL.contexts)
        return;
    for (const id in AL.contexts) {
        const ctx = AL.contexts[id] && AL.contexts[id].audioCtx;
        if (ctx)
            running ? ctx.resume() : ctx.suspend();
    }
});
// The canvas's pixels and GLFW's idea of the window, set together: GLFW's own resize would also
// leave fullscreen, and its fullscreen handler sizes the canvas in CSS pixels.
EM_JS(void, setCanvasPixels, (int width, int height), {
    Module.canvas.width = width;
    Module.canvas.height = height;
    if (GLFW.active) {
        GLFW.active.width = width;
        GLFW.active.height = height;
    }
});
// Presses of the phone's back button since the last call (page.js counts them).
EM_JS(int, takeBackPresses, (), {
    const presses = Module.backPresses || 0;
    Module.backPresses = 0;
    return presses;
});
// A page cannot close itself: the player's quit says the tab can be closed, and "Play on"
// (page.js's box) goes back to the game.
EM_JS(void, showQuitScreen, (), {
    Module.pageBox("quit", "You can close this tab now.", [["Play on", (box) => {
        box.remove();
        Module.playOn = true;
    }]]);
});

EM_JS(int, takePlayOn, (), {
    const on = Module.playOn === true;
    Module.playOn = false;
    return on ? 1 : 0;
});

// Settings' save code, on the page's own screens: shown to copy, and asked for, the pasted
// text coming back on a later frame (UTF-8, freed by the caller; null until then).
EM_JS(void, showSaveCode, (const char* code), { Module.showSaveCode(UTF8ToString(code)); });
EM_JS(void, askSaveCode, (), { Module.askSaveCode(); });
EM_JS(char*, takePastedCode, (), {
    const code = Module.pastedCode;
    Module.pastedCode = undefined;
    return typeof code === "string" ? allocateUTF8(code) : 0;
});

// Another tab has taken the game over (page.js): this one stands still for good.
EM_JS(int, playedElsewhere, (), { return Module.playedElsewhere ? 1 : 0; });
// A full-screen ad of the page's ad-break API is up (sdks.js, from beforeAd to afterAd).
EM_JS(int, pageAdHolds, (), { return typeof parkingSdks !== "undefined" && parkingSdks.adHolds() ? 1 : 0; });
// clang-format on

struct PageLoop {
    std::unique_ptr<WindowDriver> driver;
    WindowOptions options;
    FrameLoop loop;
    bool hidden = false;
    bool turned = false;
    bool glLost = false;     // the GL context is gone: the game holds as while hidden
    bool glRestored = false; // it came back: every GL object is made again on the next frame
    bool quitShown = false;  // the player quit: the page says the tab can be closed
    bool adHeld = false;     // a page ad holds the game: no step, no picture, no sound
    std::function<void(const std::string&)> pasted{}; // the save code the page was asked for
    CanvasSharpness sharpness{};
    double lastFrameMs = 0; // 0: the next frame follows a wait
    bool running = false;   // the loop has run a frame
};

PageLoop* page = nullptr;

/// The sound runs only while nothing holds the game. The page stops it itself as an ad begins.
void followSound() {
    setSoundRunning(!page->hidden && !page->glLost && !pageAdHolds());
}

/// The canvas at the size it is shown, in device pixels, or fewer while frames are slow.
/// True when it changed (which leaves it blank until the next picture).
bool fitCanvas() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    double ratio = emscripten_get_device_pixel_ratio() * page->sharpness.share();
    int width = static_cast<int>(cssWidth * ratio + 0.5), height = static_cast<int>(cssHeight * ratio + 0.5);
    Vec2 now = page->driver->screenSize();
    if (width <= 0 || height <= 0 || (static_cast<int>(now.x) == width && static_cast<int>(now.y) == height))
        return false;
    setCanvasPixels(width, height);
    return true;
}

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    bool hidden = event->hidden != 0;
    if (hidden == page->hidden)
        return EM_FALSE;
    page->hidden = hidden;
    page->lastFrameMs = 0;
    page->driver->engine().log().info(hidden ? "Page hidden: application paused"
                                             : "Page shown: application resumed");
    // Hidden is the phone's trip to the background; coming back is the resume.
    page->driver->engine().notifyApplicationPause(hidden);
    followSound();
    if (hidden)
        page->driver->step(); // the pause is handled now: no animation frames come while hidden
    return EM_FALSE;
}

// A phone drops the GL context under memory pressure: the loss is taken (its default would
// refuse the restore for good), the game holds, sound and all, and carries on once it is back.
EM_BOOL contextLost(int, const void*, void*) {
    page->glLost = true;
    page->driver->engine().log().info("WebGL context lost: the game waits");
    setSoundRunning(0);
    return EM_TRUE;
}

EM_BOOL contextRestored(int, const void*, void*) {
    page->glRestored = true;
    return EM_TRUE;
}

/// The frame after the context came back: the GL objects made again, the picture drawn anew.
void remakeGraphics() {
    page->glLost = page->glRestored = false;
    page->driver->remakeGraphics();
    page->driver->engine().log().info("WebGL context restored: the game goes on");
    followSound();
}

/// True while the player's quit holds the game. "Play on" leaves the quit dialog, as its NO does.
bool quitHolds() {
    Engine& engine = page->driver->engine();
    if (!engine.device().quitRequested())
        return false;
    if (!page->quitShown) {
        page->quitShown = true;
        engine.log().info("Quit: the page says the tab can be closed");
        showQuitScreen();
    }
    if (!takePlayOn())
        return true;
    page->quitShown = false;
    engine.device().cancelQuit();
    engine.input().pressButton("Cancel");
    engine.log().info("Quit: played on");
    return false;
}

/// Tells the sharpness how long the last frame took: true when the canvas's size should change.
bool timeFrame() {
    double now = emscripten_get_now();
    double since = page->lastFrameMs > 0 ? now - page->lastFrameMs : 0;
    page->lastFrameMs = now;
    return since > 0 && page->sharpness.frame(since, emscripten_get_device_pixel_ratio());
}

/// True while a page ad holds the game; its start and end are logged, and its end gives the
/// sound back.
bool adHolds() {
    bool held = pageAdHolds() != 0;
    if (held == page->adHeld)
        return held;
    page->adHeld = held;
    page->driver->engine().log().info(held ? "Page ad: the game holds" : "Page ad over: the game goes on");
    followSound();
    return held;
}

void animationFrame(void*) {
    // The back button under an ad is the ad's, not the game's.
    if (adHolds())
        takeBackPresses();
    // The back button is Cancel, as Escape is in the window: the game stays on the page.
    for (int n = takeBackPresses(); n > 0; --n) {
        page->driver->engine().log().info("Back button: Cancel");
        page->driver->engine().input().pressButton("Cancel");
    }
    if (page->glRestored)
        remakeGraphics();
    if (char* code = takePastedCode()) {
        std::string text(code);
        std::free(code);
        if (auto answer = std::exchange(page->pasted, nullptr))
            answer(text);
    }
    bool sharpnessChanged = timeFrame();
    // A tap is seen on the picture of the canvas's size when it came (stretched to the page, if
    // the page grew meanwhile: the first tap's fullscreen): the canvas follows the page once it
    // has acted there. Behind the turn screen the game takes no taps: the canvas follows at once.
    bool resized = (page->turned || !page->driver->inputPending()) && fitCanvas();
    Vec2 screen = page->driver->screenSize();
    if (sharpnessChanged)
        page->driver->engine().log().info("Canvas drawn at " + std::to_string(static_cast<int>(screen.x)) +
                                          "x" + std::to_string(static_cast<int>(screen.y)) + " pixels");
    bool portrait = page->driver->engine().device().portrait();
    bool turned = (screen.y > screen.x) != portrait;
    if (turned != page->turned) {
        page->turned = turned;
        showTurnScreen(turned, portrait);
        page->driver->engine().log().info(turned ? "Turn screen shown: the game waits"
                                                 : "Turn screen gone: the game goes on");
    }
    // Nothing is drawn sideways: the game waits, frozen, until the phone is turned. What it
    // logged meanwhile is stored all the same (a frame stores it at its end).
    if (page->turned || page->hidden || page->glLost || page->adHeld || playedElsewhere() || quitHolds()) {
        page->driver->engine().prefs().flush();
        page->lastFrameMs = 0;
        page->sharpness.pause();
        page->loop.holdClock();
        return;
    }
    // A resized canvas is blank until drawn: the picture comes now, whether a step is due or not
    // (from the second frame on: the first one steps and draws).
    if (resized && page->running)
        page->driver->draw();
    page->running = true;
    if (!page->loop.frame())
        emscripten_cancel_main_loop();
}

} // namespace

int runFrameLoop(std::unique_ptr<WindowDriver> driver, const WindowOptions& options, std::ostream&) {
    // The page lives as long as the tab: the loop and what it drives are never freed. This
    // returns at once (no simulated endless loop: its unwinding would run the destructors of
    // every caller on the way out), so the callers keep the game alive.
    WindowDriver& d = *driver;
    page = new PageLoop{std::move(driver), options, FrameLoop(d, options)};
    showTurnScreen(0, d.engine().device().portrait());
    d.engine().device().setTextExchange({[](const std::string& code) { showSaveCode(code.c_str()); },
                                         [](std::function<void(const std::string&)> answer) {
                                             page->pasted = std::move(answer);
                                             askSaveCode();
                                         }});
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &visibilityChanged);
    emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_FALSE, &contextLost);
    emscripten_set_webglcontextrestored_callback("#canvas", nullptr, EM_FALSE, &contextRestored);
    emscripten_set_main_loop_arg(&animationFrame, nullptr, 0, 0);
    return 0;
}

bool framesGoOnAfterReturn() {
    return true;
}

} // namespace engine::window
