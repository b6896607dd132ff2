/*
 * Turns injected events into per-frame input state. Button, mouse and tap events queue in the
 * order they arrive, and beginFrame applies them to the held, down and up sets, carrying over
 * those that must wait. Axes skip the queue and change at once.
 */
#include "platform/engine/Input.h"

namespace engine {

float Input::getAxis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void Input::pressButton(std::string name) {
    pending_.push_back({Event::ButtonDown, name, 0, {}});
    pending_.push_back({Event::ButtonUp, std::move(name), 0, {}});
}

void Input::setButtonHeld(std::string name, bool held) {
    pending_.push_back({held ? Event::ButtonDown : Event::ButtonUp, std::move(name), 0, {}});
}

void Input::setAxis(std::string name, float value) {
    axes_[std::move(name)] = value;
}

void Input::setMouseButton(int button, bool held) {
    pending_.push_back({held ? Event::MouseDown : Event::MouseUp, {}, button, {}});
}

void Input::tap(Vec2 position) {
    pending_.push_back({Event::TapDown, {}, 0, position});
    pending_.push_back({Event::TapUp, {}, 0, position});
}

void Input::beginFrame() {
    downThisFrame_.clear();
    mouseDown_.clear();
    mouseUp_.clear();
    mousePosition_ = pendingMousePosition_;
    if (tapTouchActive_) {
        touches_.clear();
        tapTouchActive_ = false;
    }
    // The flag tells an empty touch list, which clears the touches, from no new list, which leaves
    // them as they were.
    if (hasPendingTouches_) {
        touches_ = std::move(pendingTouches_);
        pendingTouches_.clear();
        hasPendingTouches_ = false;
    }

    // Every event applies now, except an "up" of something that went down this frame: it and
    // whatever follows for the same key wait for the next frame, so each press lasts one frame.
    std::vector<Event> later;
    std::set<std::string> deferred;
    auto keyOf = [](const Event& e) {
        bool button = e.kind == Event::ButtonDown || e.kind == Event::ButtonUp;
        // The prefixes keep named buttons apart from mouse buttons. Tap events carry button 0, so
        // they share the key "m:0" with mouse button 0 and stay in order with it.
        return button ? "b:" + e.name : "m:" + std::to_string(e.button);
    };
    for (Event& e : pending_) {
        std::string key = keyOf(e);
        bool upOfThisFrame =
            (e.kind == Event::ButtonUp && downThisFrame_.contains(e.name)) ||
            ((e.kind == Event::MouseUp || e.kind == Event::TapUp) && mouseDown_.contains(e.button));
        // Two presses queued together give down, up, down, up: the first frame applies the first
        // down, the second frame the up and the next down, the third frame the last up.
        if (deferred.contains(key) || upOfThisFrame) {
            deferred.insert(key);
            later.push_back(std::move(e));
            continue;
        }
        switch (e.kind) {
        case Event::ButtonDown:
            // A repeated down for a button already held is not a new press.
            if (!held_.contains(e.name))
                downThisFrame_.insert(e.name);
            held_.insert(e.name);
            break;
        case Event::ButtonUp:
            held_.erase(e.name);
            break;
        case Event::MouseDown:
            if (!mouseHeld_.contains(e.button))
                mouseDown_.insert(e.button);
            mouseHeld_.insert(e.button);
            break;
        case Event::MouseUp:
            // An up counts only if the button was held, as erase returns 0 otherwise.
            if (mouseHeld_.erase(e.button))
                mouseUp_.insert(e.button);
            break;
        case Event::TapDown:
            // The pending position is set too, or the next frame would move the pointer back to
            // the older one.
            mousePosition_ = pendingMousePosition_ = e.position;
            mouseDown_.insert(0);
            mouseHeld_.insert(0);
            touches_ = {Touch{0, e.position, {}, TouchPhase::Began}};
            tapTouchActive_ = false;
            break;
        case Event::TapUp:
            if (mouseHeld_.erase(0))
                mouseUp_.insert(0);
            touches_ = {Touch{0, e.position, {}, TouchPhase::Ended}};
            // Marks the ended touch for removal at the start of the next frame, so it is seen for
            // one frame.
            tapTouchActive_ = true;
            break;
        }
    }
    pending_ = std::move(later);
}

} // namespace engine
