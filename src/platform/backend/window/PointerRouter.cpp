/*
 * Turns the frame's mouse and touch input into presses, slider moves and holds of driving
 * controls. Each pointer has a record in `pointers_`, kept between frames: `down` fills it with
 * what was taken hold of, `drag` acts on it, and `up` decides whether a press counts before
 * `letGo` empties it. Overlays are asked before widgets, and driving controls before ordinary
 * buttons and sliders. Two pointers may hold the same driving control, so it is released through
 * `lastHold`, which looks at every other record first.
 */
#include "platform/backend/window/PointerRouter.h"

#include "platform/vehicle/DriveButton.h"
#include "platform/vehicle/SteeringWheel.h"

#include <cmath>

namespace engine::window {

namespace {

// While consent is being asked, its two buttons are the whole list, so a full-screen overlay's
// close button cannot be hit. The pointers lead into `o` and last no longer than it does.
std::vector<const OverlayButton*> overlayButtons(const OverlayLayout& o) {
    std::vector<const OverlayButton*> out;
    if (o.consent) {
        out.push_back(&o.consent->accept);
        out.push_back(&o.consent->decline);
    } else if (o.fullScreen && o.fullScreen->close) {
        out.push_back(&*o.fullScreen->close);
    }
    return out;
}

const OverlayButton* overlayButtonAt(const OverlayLayout& o, Vec2 p) {
    for (const OverlayButton* b : overlayButtons(o))
        if (b->rect.contains(p))
            return b;
    return nullptr;
}

bool onBanner(const OverlayLayout& o, Vec2 p) {
    for (auto& b : o.banners)
        if (b.rect.contains(p))
            return true;
    return false;
}

/// The button or slider that owns a hit: the element itself or its nearest ancestor with one.
const UiElement* interactiveOwner(const std::vector<UiElement>& ui, const UiElement* hit) {
    // The ancestors are the outer loop, so a label inside a button inside a larger button gives
    // the inner one, whatever their order in `ui`.
    for (GameObject* o = hit->object; o; o = o->parent())
        for (auto& e : ui)
            if (e.object == o && (e.button || e.slider))
                return &e;
    return nullptr;
}

float angleAbout(Vec2 centre, Vec2 p) {
    return std::atan2(p.y - centre.y, p.x - centre.x) * kRadToDeg;
}

void slide(Slider& slider, Rect rect, Vec2 p) {
    // The left edge gives the minimum and the right edge the maximum: with x 100 and width 200, a
    // pointer at 150 gives t = 0.25, which is 2.5 on a slider from 0 to 10. A rectangle of no
    // width gives the minimum instead of dividing by zero.
    float t = rect.width > 0 ? clamp01((p.x - rect.x) / rect.width) : 0;
    slider.setValue(slider.minValue + t * (slider.maxValue - slider.minValue));
}

} // namespace

const UiElement* hitTest(const std::vector<UiElement>& ui, Vec2 p) {
    // Later elements lie on top, so the search runs from the back of the list.
    for (auto it = ui.rbegin(); it != ui.rend(); ++it) {
        bool takes = it->button || it->slider || (it->image && it->image->color.a > 0.01f);
        if (takes && it->tap.contains(p))
            return &*it;
    }
    return nullptr;
}

void PointerRouter::route(Engine& engine, const std::vector<UiElement>& ui, const OverlayLayout& overlays) {
    Input& in = engine.input();
    Vec2 mouse = in.mousePosition();
    // Down, drag and up are checked in turn, not as alternatives, so a click that starts and ends
    // within one frame still presses its button.
    if (in.getMouseButtonDown(0))
        down(engine, pointers_[0], mouse, ui, overlays);
    if (in.getMouseButton(0))
        drag(pointers_[0], mouse, false);
    if (in.getMouseButtonUp(0))
        up(engine, pointers_[0], mouse, ui, overlays);
    // Touch 0 mirrors the mouse; fingers come as touches 1 and up.
    for (int i = 0; i < in.touchCount(); ++i) {
        Touch t = in.getTouch(i);
        if (t.fingerId == 0)
            continue;
        Pointer& pointer = pointers_[t.fingerId];
        switch (t.phase) {
        case TouchPhase::Began:
            down(engine, pointer, t.position, ui, overlays);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            drag(pointer, t.position, true);
            break;
        case TouchPhase::Ended:
            up(engine, pointer, t.position, ui, overlays);
            pointers_.erase(t.fingerId);
            break;
        case TouchPhase::Canceled:
            // The hold must be let go before the record is erased, or a driving button would stay
            // held with no pointer left to release it.
            letGo(pointer);
            pointers_.erase(t.fingerId);
            break;
        }
    }
}

GameObject* PointerRouter::held() const {
    for (auto& [id, pointer] : pointers_)
        if (GameObject* o = pointer.held.get())
            return o;
    return nullptr;
}

std::optional<OverlayAction> PointerRouter::heldOverlay() const {
    for (auto& [id, pointer] : pointers_)
        if (pointer.heldOverlay)
            return pointer.heldOverlay;
    return std::nullopt;
}

void PointerRouter::down(Engine& engine, Pointer& pointer, Vec2 p, const std::vector<UiElement>& ui,
                         const OverlayLayout& overlays) {
    // Drops a hold left over from a press whose end did not arrive.
    letGo(pointer);
    // A modal overlay swallows presses anywhere on the screen, a banner those on itself, so
    // neither reaches the widgets beneath.
    if (overlays.modal() || onBanner(overlays, p)) {
        if (const OverlayButton* b = overlayButtonAt(overlays, p))
            pointer.heldOverlay = b->action;
        return;
    }
    const UiElement* hit = hitTest(ui, p);
    if (hit && holdDrivingControl(pointer, p, ui, *hit))
        return;
    const UiElement* owner = hit ? interactiveOwner(ui, hit) : nullptr;
    if (!owner)
        return;
    engine.ui().setSelected(owner->object);
    if (owner->slider) {
        pointer.dragged = owner->slider->ref<Slider>();
        pointer.draggedRect = owner->rect;
    } else if (owner->button && owner->button->pressOnDown) {
        // `held` stays empty here, so `up` does not press the button a second time.
        owner->button->press();
    } else {
        pointer.held = owner->object->ref();
    }
}

void PointerRouter::drag(Pointer& pointer, Vec2 p, bool slidesOff) {
    if (Slider* s = pointer.dragged.get(); s && s->interactable && s->isActiveAndEnabled())
        slide(*s, pointer.draggedRect, p);
    if (SteeringWheel* w = pointer.wheel.get()) {
        // Screen y points up, so a clockwise drag lowers the angle and turns right.
        float angle = angleAbout(pointer.wheelCentre, p);
        // Turns by the change since the last call, so grabbing the rim anywhere does not make the
        // wheel jump. The angle flips between 180 and -180 left of the centre, hence `deltaAngle`
        // instead of a plain subtraction.
        w->turn(-deltaAngle(pointer.wheelPointerAngle, angle));
        pointer.wheelPointerAngle = angle;
    }
    // Fingers pass `slidesOff`, the mouse does not: a driving button held with the mouse stays
    // held until the mouse button goes up.
    if (slidesOff && pointer.driveButton && !pointer.driveButtonRect.contains(p))
        letGoOfDriveButton(pointer);
}

void PointerRouter::up(Engine& engine, Pointer& pointer, Vec2 p, const std::vector<UiElement>& ui,
                       const OverlayLayout& overlays) {
    if (pointer.heldOverlay) {
        const OverlayButton* b = overlayButtonAt(overlays, p);
        // Compares actions, not addresses, since the layout may have been rebuilt since the press.
        if (b && b->action == *pointer.heldOverlay) {
            ScreenOverlays& screen = engine.overlays();
            switch (b->action) {
            case OverlayAction::CloseAd:
                screen.closeFullScreen(engine.time().unscaledTime());
                break;
            case OverlayAction::AcceptConsent:
            case OverlayAction::DeclineConsent:
                screen.answerConsent(b->action == OverlayAction::AcceptConsent);
                break;
            }
        }
    } else if (GameObject* o = pointer.held.get()) {
        // Looks the object up in this frame's `ui`, so a button that has moved or gone since the
        // press is judged by where it is now.
        for (auto& e : ui)
            if (e.object == o && e.button && e.tap.contains(p))
                e.button->press();
    }
    letGo(pointer);
}

bool PointerRouter::holdDrivingControl(Pointer& pointer, Vec2 p, const std::vector<UiElement>& ui,
                                       const UiElement& hit) {
    auto rectOf = [&](GameObject* o) {
        // Falls back to the hit element's own area when the control's object has no element in
        // `ui`.
        Rect r = hit.tap;
        for (auto& e : ui)
            if (e.object == o)
                r = e.tap;
        return r;
    };
    for (GameObject* o = hit.object; o; o = o->parent()) {
        if (auto* b = o->getComponent<DriveButton>(); b && b->isActiveAndEnabled()) {
            b->setHeld(true);
            pointer.driveButton = b->ref<DriveButton>();
            pointer.driveButtonRect = rectOf(o);
            return true;
        }
        if (auto* w = o->getComponent<SteeringWheel>(); w && w->isActiveAndEnabled()) {
            pointer.wheelCentre = rectOf(o).centre();
            pointer.wheelPointerAngle = angleAbout(pointer.wheelCentre, p);
            w->grab();
            pointer.wheel = w->ref<SteeringWheel>();
            return true;
        }
    }
    return false;
}

void PointerRouter::letGo(Pointer& pointer) {
    pointer.held.reset();
    pointer.dragged.reset();
    pointer.heldOverlay.reset();
    letGoOfDriveButton(pointer);
    letGoOfWheel(pointer);
}

template <class Control> Control* PointerRouter::lastHold(Ref<Control> Pointer::*hold, Pointer& pointer) {
    // This pointer's hold is cleared before the search because its own record is in `pointers_`
    // too and would otherwise count as another holder.
    Control* control = (pointer.*hold).get();
    (pointer.*hold).reset();
    if (!control)
        return nullptr;
    for (auto& [id, other] : pointers_)
        if ((other.*hold).get() == control)
            return nullptr;
    return control;
}

void PointerRouter::letGoOfDriveButton(Pointer& pointer) {
    if (DriveButton* b = lastHold(&Pointer::driveButton, pointer))
        b->setHeld(false);
}

void PointerRouter::letGoOfWheel(Pointer& pointer) {
    if (SteeringWheel* w = lastHold(&Pointer::wheel, pointer))
        w->release();
}

} // namespace engine::window
