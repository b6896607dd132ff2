#include "platform/backend/window/PointerRouter.h"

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
    if (in.getMouseButtonUp(0))
        up(engine, p, ui, overlays);
}

void PointerRouter::down(Engine& engine, Vec2 p, const std::vector<UiElement>& ui,
                         const OverlayLayout& overlays) {
    held_.reset();
    dragged_.reset();
    heldOverlay_.reset();
    if (overlays.modal() || onBanner(overlays, p)) {
        if (const OverlayButton* b = overlayButtonAt(overlays, p))
            heldOverlay_ = b->action;
        return;
    }
    const UiElement* hit = hitTest(ui, p);
    const UiElement* owner = hit ? interactiveOwner(ui, hit) : nullptr;
    if (!owner)
        return;
    engine.ui().setSelected(owner->object);
    if (owner->slider) {
        dragged_ = owner->slider->ref<Slider>();
        draggedRect_ = owner->rect;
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
}

} // namespace engine::window
