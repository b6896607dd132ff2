#pragma once
// Routes the primary pointer (mouse button 0, or the first touch) of each frame to what is
// under it: the SDK overlays first, then the topmost widget. A button is pressed when the
// pointer goes up over the button it went down on; a slider follows the pointer while held; a
// driving button is held while the pointer is down on it, and a steering wheel turns with the
// pointer's angle about its centre.

#include "platform/backend/window/OverlayLayout.h"
#include "platform/backend/window/UiLayout.h"

namespace engine {
class DriveButton;
class SteeringWheel;
} // namespace engine

namespace engine::window {

class PointerRouter {
public:
    /// Reads the frame's pointer from `engine.input()` and acts on `ui` and `overlays`, which
    /// must be laid out for the same screen.
    void route(Engine& engine, const std::vector<UiElement>& ui, const OverlayLayout& overlays);
    /// The widget object the pointer holds down now (drawn pressed), or nullptr.
    GameObject* held() const { return held_.get(); }
    /// The overlay button held down now, if any.
    std::optional<OverlayAction> heldOverlay() const { return heldOverlay_; }

private:
    void down(Engine& engine, Vec2 p, const std::vector<UiElement>& ui, const OverlayLayout& overlays);
    void up(Engine& engine, Vec2 p, const std::vector<UiElement>& ui, const OverlayLayout& overlays);
    /// Takes hold of a driving button or steering wheel under the pointer; false when none.
    bool holdDrivingControl(Vec2 p, const std::vector<UiElement>& ui, const UiElement& hit);
    void letGoOfDrivingControls();

    Ref<GameObject> held_;
    Ref<Slider> dragged_;
    Rect draggedRect_;
    std::optional<OverlayAction> heldOverlay_;
    Ref<DriveButton> driveButton_;
    Ref<SteeringWheel> wheel_;
    Vec2 wheelCentre_;
    float wheelPointerAngle_ = 0; // degrees, counter-clockwise on screen
};

/// The topmost element that takes the pointer at `p` (a button, a slider, or an image that is
/// not fully transparent), or nullptr.
const UiElement* hitTest(const std::vector<UiElement>& ui, Vec2 p);

} // namespace engine::window
