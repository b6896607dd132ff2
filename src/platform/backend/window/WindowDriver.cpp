/*
 * Drives the engine from a window: each step polls events, feeds them to the engine's input, runs
 * one engine frame and syncs the sound; each draw lays out the UI, compares the result with what
 * is on screen and renders only when something differs. Parts holds the window, the GL objects and
 * the input state that lasts between frames. FrameLoop decides when steps and draws are due, from
 * real time or, for a screenshot, one step per call. Input handling and drawing use the same
 * layout functions and safe area, so presses are tested against the layout that is drawn.
 */
#include "platform/backend/window/WindowDriver.h"

#include "platform/backend/window/AudioPlayer.h"
#include "platform/backend/window/OverlayLayout.h"
#include "platform/backend/window/Painter2D.h"
#include "platform/backend/window/PlatformSeams.h"
#include "platform/backend/window/PointerRouter.h"
#include "platform/backend/window/SceneRenderer.h"
#include "platform/backend/window/Screenshot.h"
#include "platform/backend/window/StillRenderer.h"
#include "platform/backend/window/TextureCache.h"
#include "platform/backend/window/UiRenderer.h"
#include "platform/backend/window/Window.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

namespace engine::window {

namespace {

/// Everything that lives in the GL context: made again whole when a lost context comes back.
struct Graphics {
    explicit Graphics(Log& log)
        : textures(log), scene(textures), stills(scene, textures), painter(Font::loadDefault()),
          ui(painter, textures) {}
    // The order of these members matters: the scene uses the textures, the stills use both, and
    // the UI uses the painter and the textures. They are built from the top down and destroyed in
    // reverse.
    TextureCache textures;
    SceneRenderer scene;
    StillRenderer stills;
    Painter2D painter;
    UiRenderer ui;
};

} // namespace

struct WindowDriver::Parts {
    Parts(Engine& engine, int width, int height, bool vsync, int depthBits)
        : window(width, height, "Parking", vsync, depthBits), gl(std::make_unique<Graphics>(engine.log())) {}
    // Declared before the GL objects, so the context exists when they are made and still exists
    // when they are destroyed. The initial value of inBackground below reads it as well.
    Window window;
    std::unique_ptr<Graphics> gl;
    PointerRouter router;
    std::unique_ptr<AudioPlayer> audio;
    // The orientation the window was last sized for, which followOrientation() compares with the
    // device's.
    bool portrait = false;
    // Whether the engine was last told that the mouse button is down; it lags behind the window
    // while events wait in the queue.
    bool pointerHeld = false;
    Vec2 lastPointer;
    std::deque<FingerEvent> fingerEvents;
    /// The screen's safe area, as last read (once a frame).
    ScreenInsets insets;
    // A finger on the screen: `last` is where it was at the end of the previous frame, so
    // `position - last` is its movement in this one.
    struct Finger {
        Vec2 position, last;
        TouchPhase phase = TouchPhase::Began;
    };
    std::map<int, Finger> fingers;
    bool brakeHeld = false;
    /// As last told to the engine; the game starts as the window opened.
    bool inBackground = window.inBackground();
    int meshesDrawn = 0, picturesDrawn = 0;
    DrawCounts drawCounts;
    /// A retaken still changes its texture's picture, not its name: part of the signature.
    int stillsTaken = 0;
    /// Every value of the picture on screen, and of the one being made.
    std::vector<float> shown, signature;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    /// Cleared when the driver goes, so the engine's input handler outliving it does nothing.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

namespace {

Vec2 sizeFor(const WindowOptions& o, bool portrait) {
    return portrait ? Vec2{static_cast<float>(o.height), static_cast<float>(o.width)}
                    : Vec2{static_cast<float>(o.width), static_cast<float>(o.height)};
}

} // namespace

WindowDriver::WindowDriver(Engine& engine, const WindowOptions& options)
    : engine_(engine), options_(options) {
    bool portrait = engine.device().portrait();
    Vec2 size = sizeFor(options, portrait);
    // Vertical sync is off for a screenshot run, which should not wait for the display.
    parts_ = std::make_unique<Parts>(engine, static_cast<int>(size.x), static_cast<int>(size.y),
                                     !options.screenshot.has_value(), options.depthBits);
    parts_->portrait = portrait;
    if (options.sound)
        parts_->audio = std::make_unique<AudioPlayer>(engine.log(), defaultVoiceDirectory());
    // A missing font is logged and the game goes on without text.
    if (!parts_->gl->painter.font())
        engine.log().error("window: the DejaVu font is missing; text is not drawn");
    engine.overlays().setInteractive(true);
    listenForFingers(parts_->fingerEvents);
    engine.device().setTouchScreen(touchScreen());
    // The drawer looks up the GL objects through parts_ on each call, so it keeps working after
    // remakeGraphics() has replaced them. It captures `this`, which is why the destructor takes it
    // away.
    engine.extension<Stills>().setDrawer([this](const StillShot& shot) {
        ++parts_->stillsTaken;
        return parts_->gl->stills.draw(engine_, shot, screenSize());
    });
    std::weak_ptr<bool> alive = parts_->alive;
    // The handler stays registered with the engine after the driver is gone, so it checks `alive`
    // before it touches `this`. The layout is worked out afresh on each call, from the state the
    // engine has at that moment.
    engine.addInputHandler([this, alive] {
        if (alive.expired())
            return;
        Vec2 screen = screenSize();
        Rect safe = safeArea(screen);
        parts_->router.route(engine_, layoutUi(engine_, screen, safe),
                             layoutOverlaysInside(engine_.overlays(), safe, engine_.time().unscaledTime()));
    });
}

WindowDriver::~WindowDriver() {
    engine_.overlays().setInteractive(false);
    engine_.extension<Stills>().setDrawer(nullptr);
}

Vec2 WindowDriver::screenSize() const {
    return parts_->window.framebufferSize();
}
int WindowDriver::depthBits() const {
    return parts_->window.depthBits();
}
bool WindowDriver::inputPending() const {
    const Parts& p = *parts_;
    return !p.fingerEvents.empty() || !p.window.pointerEvents().empty();
}

// Limiting each inset to half the screen keeps the width and height from going negative. On an 800
// x 400 screen, insets of 44 left and right, 21 bottom and 0 top leave {44, 21, 712, 379}.
Rect WindowDriver::safeArea(Vec2 screen) const {
    const ScreenInsets& in = parts_->insets;
    float left = std::min(in.left, screen.x / 2), right = std::min(in.right, screen.x / 2);
    float bottom = std::min(in.bottom, screen.y / 2), top = std::min(in.top, screen.y / 2);
    return {left, bottom, screen.x - left - right, screen.y - bottom - top};
}

void WindowDriver::followSafeArea() {
    ScreenInsets now = safeAreaInsets();
    if (now == parts_->insets)
        return;
    parts_->insets = now;
    auto px = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    engine_.log().info("Safe area: controls keep " + px(now.left) + " left, " + px(now.right) + " right, " +
                       px(now.top) + " top and " + px(now.bottom) + " bottom pixels from the edges");
}
bool WindowDriver::closeRequested() const {
    return parts_->window.closeRequested();
}
int WindowDriver::meshesDrawn() const {
    return parts_->meshesDrawn;
}
DrawCounts WindowDriver::drawCounts() const {
    return parts_->drawCounts;
}
int WindowDriver::picturesDrawn() const {
    return parts_->picturesDrawn;
}

void WindowDriver::followOrientation() {
    bool portrait = engine_.device().portrait();
    if (portrait == parts_->portrait || !windowTurnsWithOrientation())
        return;
    parts_->portrait = portrait;
    Vec2 size = sizeFor(options_, portrait);
    parts_->window.resize(static_cast<int>(size.x), static_cast<int>(size.y));
}

// Hands the window's collected input to the engine, once per step and before the engine frame.
// Held keys are read as they stand now, key presses are drained whole, and pointer events are
// taken one at a time.
void WindowDriver::feedInput() {
    Window& w = parts_->window;
    Input& in = engine_.input();
    auto held = [&](std::initializer_list<int> keys) {
        for (int k : keys)
            if (w.keysHeld().contains(k))
                return 1.0f;
        return 0.0f;
    };
    // Opposite keys cancel out: right and left together give 1 - 1 = 0.
    in.setAxis("Horizontal", held({GLFW_KEY_RIGHT, GLFW_KEY_D}) - held({GLFW_KEY_LEFT, GLFW_KEY_A}));
    in.setAxis("Vertical", held({GLFW_KEY_UP, GLFW_KEY_W}) - held({GLFW_KEY_DOWN, GLFW_KEY_S}));
    bool brake = w.keysHeld().contains(GLFW_KEY_SPACE);
    // The button is reported on a change, unlike the axes, which are set on each call.
    if (brake != parts_->brakeHeld)
        in.setButtonHeld("Brake", brake);
    parts_->brakeHeld = brake;
    for (; !w.keyPresses().empty(); w.keyPresses().pop_front()) {
        int key = w.keyPresses().front();
        if (key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER)
            in.pressButton("Submit");
        else if (key == GLFW_KEY_ESCAPE)
            in.pressButton("Cancel");
    }

    // One press or release per frame, each at its own position, so a quick click is never lost.
    Vec2 p = w.pointerPosition();
    // A queued event's position replaces the live one. A press and release from the same poll thus
    // become Began in one frame and Ended in the next.
    std::optional<PointerEvent> change;
    if (!w.pointerEvents().empty()) {
        change = w.pointerEvents().front();
        w.pointerEvents().pop_front();
        p = change->position;
    }
    Vec2 delta = p - parts_->lastPointer;
    in.setAxis("Mouse X", delta.x * 0.1f);
    in.setAxis("Mouse Y", delta.y * 0.1f);
    in.setMousePosition(p);
    std::vector<Touch> touches;
    // An event that repeats the known state starts no new touch: a second press while held
    // continues the touch below, and a release while not held adds none.
    if (change && change->down != parts_->pointerHeld) {
        in.setMouseButton(0, change->down);
        touches.push_back(Touch{0, p, {}, change->down ? TouchPhase::Began : TouchPhase::Ended});
        parts_->pointerHeld = change->down;
    } else if (parts_->pointerHeld) {
        bool moved = delta.x != 0 || delta.y != 0;
        touches.push_back(Touch{0, p, delta, moved ? TouchPhase::Moved : TouchPhase::Stationary});
    }
    feedFingers(touches);
    in.setTouches(std::move(touches));
    parts_->lastPointer = p;
}

// Works in three passes: start each known finger as stationary, apply the queued events, then emit
// one touch per finger and forget those that have lifted.
void WindowDriver::feedFingers(std::vector<Touch>& touches) {
    auto& fingers = parts_->fingers;
    auto& events = parts_->fingerEvents;
    for (auto& [id, f] : fingers) {
        f.last = f.position;
        f.phase = TouchPhase::Stationary;
    }
    // As for the mouse: each finger goes down or up at most once a frame, so no tap is lost.
    std::set<int> changed;
    // The loop stops at the first event of a finger that has already gone down or up in this
    // frame, and leaves everything behind it queued so the order holds. With Down 1, Up 1, Down 2
    // waiting, this frame takes Down 1 and the next takes Up 1 and Down 2.
    for (; !events.empty() && !changed.contains(events.front().finger); events.pop_front()) {
        const FingerEvent& e = events.front();
        if (e.kind == FingerEvent::Down) {
            fingers[e.finger] = {e.position, e.position, TouchPhase::Began};
            changed.insert(e.finger);
            continue;
        }
        auto it = fingers.find(e.finger);
        // A move or release of a finger that is not known to be down is dropped.
        if (it == fingers.end())
            continue;
        // Several moves in one frame overwrite each other, so they come out as a single touch with
        // the whole distance as its delta.
        it->second.position = e.position;
        if (e.kind != FingerEvent::Move) {
            it->second.phase = e.kind == FingerEvent::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            changed.insert(e.finger);
        }
    }
    for (auto it = fingers.begin(); it != fingers.end();) {
        Parts::Finger& f = it->second;
        Vec2 delta = f.position - f.last;
        // Only a stationary finger becomes Moved; Began, Ended and Canceled must reach the game
        // even when the finger also moved.
        if (f.phase == TouchPhase::Stationary && (delta.x != 0 || delta.y != 0))
            f.phase = TouchPhase::Moved;
        touches.push_back(Touch{it->first, f.position, delta, f.phase});
        // A lifted finger is reported once with its final phase and then erased, so the next frame
        // no longer lists it.
        bool gone = f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled;
        it = gone ? fingers.erase(it) : std::next(it);
    }
}

void WindowDriver::step() {
    parts_->window.pollEvents();
    followOrientation();
    followSafeArea();
    // A desktop's minimise or focus loss is the phone's trip to the background.
    if (bool background = parts_->window.inBackground(); background != parts_->inBackground) {
        parts_->inBackground = background;
        engine_.notifyApplicationPause(background);
    }
    feedInput();
    engine_.runFrame(options_.step);
    if (parts_->audio)
        parts_->audio->sync(engine_);
    // The game may have turned the device during the frame, so the window follows before the
    // picture is drawn.
    followOrientation();
}

// Leaves the UI and overlays queued on the painter, so a call must be followed by render() or by
// the painter's discard(), as draw() does.
void WindowDriver::prepare(Vec2 screen) {
    Parts& p = *parts_;
    Graphics& gl = *p.gl;
    p.signature.clear();
    gl.scene.prepare(engine_, screen, p.signature);
    double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - p.started).count();
    Rect safe = safeArea(screen);
    gl.ui.draw(layoutUi(engine_, screen, safe), screen, p.router.held(), now);
    gl.ui.drawOverlays(layoutOverlaysInside(engine_.overlays(), safe, engine_.time().unscaledTime()), screen,
                       p.router.heldOverlay());
    // Signed after both the UI and the overlays are queued, so that a change in either alters the
    // signature.
    gl.painter.sign(p.signature);
    p.signature.push_back(static_cast<float>(p.stillsTaken));
    // A resized framebuffer (a browser canvas given fewer pixels, say) starts blank, even where
    // the view's shape and everything in it stayed the same.
    p.signature.push_back(screen.x);
    p.signature.push_back(screen.y);
}

// The veil is taken from the painter before the scene is rendered; the queued UI is flushed
// afterwards and so lands on top.
void WindowDriver::render() {
    Graphics& gl = *parts_->gl;
    parts_->meshesDrawn = gl.scene.render(gl.painter.takeVeil());
    gl.painter.flush();
}

void WindowDriver::draw() {
    Parts& p = *parts_;
    prepare(screenSize());
    // The same picture is on screen already (a panel waiting for a press): it stays there, and a
    // still screen costs no fill at all.
    if (p.signature == p.shown && !p.window.takeDamage()) {
        // The UI queued by prepare() is thrown away, or it would be drawn again with the next
        // picture.
        p.gl->painter.discard();
        p.drawCounts = takeDrawCounts();
        return;
    }
    render();
    p.window.swapBuffers();
    ++p.picturesDrawn;
    // Stills drawn while the frame was worked out count towards it.
    p.drawCounts = takeDrawCounts();
    // The signature just drawn becomes the one on screen; the old vector is kept for reuse and
    // cleared by the next prepare().
    std::swap(p.shown, p.signature);
}

void WindowDriver::remakeGraphics() {
    Parts& p = *parts_;
    // The old objects go first: their names are free before the new ones are made.
    p.gl.reset();
    p.gl = std::make_unique<Graphics>(engine_.log());
    // A signature holds at least the still count and the screen's two sizes, so it never equals an
    // empty one and the next draw must render.
    p.shown.clear();
}

bool WindowDriver::screenshot(const std::string& path) {
    Vec2 s = screenSize();
    // The back buffer after a swap is undefined: draw the picture again and read it before the swap.
    prepare(s);
    render();
    return writeScreenshot(path, static_cast<int>(s.x), static_cast<int>(s.y));
}

FrameLoop::FrameLoop(WindowDriver& driver, const WindowOptions& options)
    : driver_(driver), options_(options), last_(Clock::now()) {
    // The first option given wins: frames, then seconds, then a single frame for a screenshot, and
    // -1 for no limit. Two seconds at a step of 1/60 make 120 frames.
    limit_ = options.frames       ? *options.frames
             : options.seconds    ? std::lround(*options.seconds / options.step)
             : options.screenshot ? 1
                                  : -1;
}

bool FrameLoop::frame() {
    Engine& engine = driver_.engine();
    if (finished() || driver_.closeRequested() || engine.device().quitRequested())
        return false;
    if (options_.screenshot) {
        driver_.step();
        ++frames_;
        // The last frame is not drawn here, because WindowDriver::screenshot() prepares and
        // renders it itself.
        if (!finished())
            driver_.draw();
        return !finished();
    }
    // Real time: as many fixed steps as have come due (a few at most after a stall), then one
    // picture.
    auto now = Clock::now();
    behind_ = std::min(behind_ + std::chrono::duration<double>(now - last_).count(), 5 * options_.step);
    last_ = now;
    double frameTime = this->frameTime();
    // Nothing is due yet. The elapsed time stays in behind_, so short turns add up to a step.
    if (behind_ < frameTime)
        return true;
    // What is left over carries into the next turn. With a frame time of 1/60 and 0.040 seconds
    // due, two steps run, about 0.0067 remains, and idle() then gives about 0.01.
    for (; behind_ >= frameTime && !finished(); behind_ -= frameTime, ++frames_)
        driver_.step();
    driver_.draw();
    return !finished();
}

// Asked anew on each use, so a changed target rate takes effect at once. A rate of 30 gives 1/30
// of a second; zero or less falls back to the fixed step.
double FrameLoop::frameTime() const {
    int fps = driver_.engine().device().targetFrameRate();
    return fps > 0 ? 1.0 / fps : options_.step;
}

double FrameLoop::idle() const {
    return options_.screenshot ? 0 : std::max(0.0, frameTime() - behind_);
}

// The scene starts after the driver exists, so a window that cannot be opened returns 1 before any
// scene has run. Only the driver's construction is guarded by the catch; the driver's ownership
// then passes to the frame loop.
int runWindow(Engine& engine, const WindowOptions& options, std::ostream& err) {
    std::unique_ptr<WindowDriver> driver;
    try {
        driver = std::make_unique<WindowDriver>(engine, options);
    } catch (const std::exception& e) {
        err << "parking: " << e.what() << '\n';
        return 1;
    }
    engine.startScene(options.startScene);
    return runFrameLoop(std::move(driver), options, err);
}

// Taking the screenshot renders the picture again, so the driver and its context must still be
// alive here.
int finishFrameLoop(WindowDriver& driver, const WindowOptions& options, std::ostream& err) {
    if (options.screenshot && !driver.screenshot(*options.screenshot)) {
        err << "parking: cannot write the screenshot " << *options.screenshot << '\n';
        return 1;
    }
    return 0;
}

} // namespace engine::window
