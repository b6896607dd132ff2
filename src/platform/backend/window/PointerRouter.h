#pragma once
// Routes each pointer of the frame (the mouse's button 0 is pointer 0, each finger a touch of its
// own numbered from 1) to what is under it: the SDK overlays first, then the topmost widget. A button is
// pressed when the pointer goes up over the button it went down on; a slider follows the pointer while held;
// a driving button is held while the pointer is down on it, and a steering wheel turns with the pointer's
// angle about its centre. Pointers are independent: one finger holds the gas while another turns the wheel. A
// pointer that slides off a driving button lets go of it, and a cancelled touch lets go of everything it held
// without pressing anything.

#include "platform/backend/window/OverlayLayout.h"
#include "platform/backend/window/UiLayout.h"

#include <map>

namespace engine {
class DriveButton;
class SteeringWheel;
} // namespace engine

namespace engine::window {

class PointerRouter {
public:
    /// Reads the frame's pointers from `engine.input()` and acts on `ui` and `overlays`, which
    /// must be laid out for the same screen.
    void route(Engine& engine, const std::vector<UiElement>& ui, const OverlayLayout& overlays);
    /// A widget object a pointer holds down now (drawn pressed), or nullptr.
    GameObject* held() const;
    /// An overlay button a pointer holds down now, if any.
    std::optional<OverlayAction> heldOverlay() const;

private:
    struct Pointer {
        Ref<GameObject> held;
        Ref<Slider> dragged;
        Rect draggedRect;
        std::optional<OverlayAction> heldOverlay;
        Ref<DriveButton> driveButton;
        Rect driveButtonRect;
        Ref<SteeringWheel> wheel;
        Vec2 wheelCentre;
        float wheelPointerAngle = 0; // degrees, counter-clockwise on screen
    };

    void down(Engine& engine, Pointer& pointer, Vec2 p, const std::vector<UiElement>& ui,
              const OverlayLayout& overlays);
    /// Follows a held pointer; with `slidesOff`, leaving a driving button lets go of it.
    void drag(Pointer& pointer, Vec2 p, bool slidesOff);
    void up(Engine& engine, Pointer& pointer, Vec2 p, const std::vector<UiElement>& ui,
            const OverlayLayout& overlays);
    /// Takes hold of a driving button or steering wheel under the pointer; false when none.
    bool holdDrivingControl(Pointer& pointer, Vec2 p, const std::vector<UiElement>& ui, const UiElement& hit);
    /// Lets go of everything `pointer` holds; a control another pointer still holds stays held.
    void letGo(Pointer& pointer);
    void letGoOfDriveButton(Pointer& pointer);
    void letGoOfWheel(Pointer& pointer);
    /// Clears `pointer`'s hold of a control; the control when no other pointer holds it still,
    /// so it is the caller's to release.
    template <class Control> Control* lastHold(Ref<Control> Pointer::*hold, Pointer& pointer);

    std::map<int, Pointer> pointers_;
};

/// The topmost element that takes the pointer at `p` (a button, a slider, or an image that is
/// not fully transparent), or nullptr.
const UiElement* hitTest(const std::vector<UiElement>& ui, Vec2 p);

} // namespace engine::window
