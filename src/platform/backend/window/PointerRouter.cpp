#include "platform/backend/window/PointerRouter.h"

#include "platform/vehicle/DriveButton.h"
#include "platform/vehicle/SteeringWheel.h"

#include <cmath>

namespace engine::window {

namespace {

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
    float t = rect.width > 0 ? clamp01((p.x - rect.x) / rect.width) : 0;
    slider.setValue(slider.minValue + t * (slider.maxValue - slider.minValue));
}

} // namespace

const UiElement* hitTest(const std::vector<UiElement>& ui, Vec2 p) {
    for (auto it = ui.rbegin(); it != ui.rend(); ++it) {
        bool takes = it->button || it->slider || (it->image && it->image->color.a > 0.01f);
        if (takes && it->rect.contains(p))
            return &*it;
    }
    return nullptr;
}

void PointerRouter::route(Engine& engine, const std::vector<UiElement>& ui, const OverlayLayout& overlays) {
    Input& in = engine.input();
    Vec2 p = in.mousePosition();
    if (in.getMouseButtonDown(0))
        down(engine, p, ui, overlays);
    if (Slider* s = dragged_.get(); s && in.getMouseButton(0) && s->interactable && s->isActiveAndEnabled())
        slide(*s, draggedRect_, p);
    if (SteeringWheel* w = wheel_.get(); w && in.getMouseButton(0)) {
        // Screen y points up, so a clockwise drag lowers the angle and turns right.
        float angle = angleAbout(wheelCentre_, p);
        w->turn(-deltaAngle(wheelPointerAngle_, angle));
        wheelPointerAngle_ = angle;
    }
    if (in.getMouseButtonUp(0))
        up(engine, p, ui, overlays);
}

void PointerRouter::down(Engine& engine, Vec2 p, const std::vector<UiElement>& ui,
                         const OverlayLayout& overlays) {
    held_.reset();
    dragged_.reset();
    heldOverlay_.reset();
    letGoOfDrivingControls();
    if (overlays.modal() || onBanner(overlays, p)) {
        if (const OverlayButton* b = overlayButtonAt(overlays, p))
            heldOverlay_ = b->action;
        return;
    }
    const UiElement* hit = hitTest(ui, p);
    if (hit && holdDrivingControl(p, ui, *hit))
        return;
    const UiElement* owner = hit ? interactiveOwner(ui, hit) : nullptr;
    if (!owner)
        return;
    engine.ui().setSelected(owner->object);
    if (owner->slider) {
        dragged_ = owner->slider->ref<Slider>();
        draggedRect_ = owner->rect;
    } else if (owner->button && owner->button->pressOnDown) {
        owner->button->press();
    } else {
        held_ = owner->object->ref();
    }
}

void PointerRouter::up(Engine& engine, Vec2 p, const std::vector<UiElement>& ui,
                       const OverlayLayout& overlays) {
    if (heldOverlay_) {
        const OverlayButton* b = overlayButtonAt(overlays, p);
        if (b && b->action == *heldOverlay_) {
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
    } else if (GameObject* o = held_.get()) {
        for (auto& e : ui)
            if (e.object == o && e.button && e.rect.contains(p))
                e.button->press();
    }
    held_.reset();
    dragged_.reset();
    heldOverlay_.reset();
    letGoOfDrivingControls();
}

bool PointerRouter::holdDrivingControl(Vec2 p, const std::vector<UiElement>& ui, const UiElement& hit) {
    for (GameObject* o = hit.object; o; o = o->parent()) {
        if (auto* b = o->getComponent<DriveButton>(); b && b->isActiveAndEnabled()) {
            b->setHeld(true);
            driveButton_ = b->ref<DriveButton>();
            return true;
        }
        if (auto* w = o->getComponent<SteeringWheel>(); w && w->isActiveAndEnabled()) {
            wheelCentre_ = hit.rect.centre();
            for (auto& e : ui)
                if (e.object == o)
                    wheelCentre_ = e.rect.centre();
            wheelPointerAngle_ = angleAbout(wheelCentre_, p);
            w->grab();
            wheel_ = w->ref<SteeringWheel>();
            return true;
        }
    }
    return false;
}

void PointerRouter::letGoOfDrivingControls() {
    if (DriveButton* b = driveButton_.get())
        b->setHeld(false);
    if (SteeringWheel* w = wheel_.get())
        w->release();
    driveButton_.reset();
    wheel_.reset();
}

} // namespace engine::window
