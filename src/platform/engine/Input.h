#pragma once
// Input as the game reads it: virtual buttons, axes, mouse buttons and touches. The window
// backend, tests and scripts inject events; they take effect at the next frame's input phase.

#include "platform/engine/Math.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // --- Read by the game, valid for the current frame --------------------------------------
    /// True on the frame a virtual button ("Submit", "Cancel", ...) went down.
    bool getButtonDown(std::string_view name) const { return downThisFrame_.contains(std::string(name)); }
    bool getButton(std::string_view name) const { return held_.contains(std::string(name)); }
    /// A named axis ("Mouse X", "Horizontal", ...); 0 when nobody set it.
    float getAxis(std::string_view name) const;
    bool getMouseButtonDown(int button) const { return mouseDown_.contains(button); }
    bool getMouseButton(int button) const { return mouseHeld_.contains(button); }
    bool getMouseButtonUp(int button) const { return mouseUp_.contains(button); }
    Vec2 mousePosition() const { return mousePosition_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    Touch getTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }

    // --- Injected by backends, tests and scripts --------------------------------------------
    /// The button goes down on the next frame and up on the one after.
    void pressButton(std::string name);
    void setButtonHeld(std::string name, bool held);
    /// Sets an axis until changed; per-frame axes (mouse movement) are cleared by the backend.
    void setAxis(std::string name, float value);
    void setMouseButton(int button, bool held);
    void setMousePosition(Vec2 position) { pendingMousePosition_ = position; }
    /// A tap: mouse button 0 and one touch go down at `position` next frame, up the frame after.
    void tap(Vec2 position);
    /// Replaces the touches of the next frame (the window backend's touch events).
    void setTouches(std::vector<Touch> touches) {
        pendingTouches_ = std::move(touches);
        hasPendingTouches_ = true;
    }

    /// Latches injected events into the frame's state; called by the engine only.
    void beginFrame();

private:
    struct Event {
        enum Kind { ButtonDown, ButtonUp, MouseDown, MouseUp, TapDown, TapUp } kind;
        std::string name;
        int button = 0;
        Vec2 position;
    };

    std::vector<Event> pending_;
    std::set<std::string> held_, downThisFrame_;
    std::map<std::string, float, std::less<>> axes_;
    std::set<int> mouseHeld_, mouseDown_, mouseUp_;
    Vec2 mousePosition_, pendingMousePosition_;
    std::vector<Touch> touches_, pendingTouches_;
    bool hasPendingTouches_ = false;
    bool tapTouchActive_ = false;
};

} // namespace engine
