#include "platform/backend/window/UiLayout.h"

#include <algorithm>
#include <cmath>

namespace engine::window {

namespace {

template <class T> T* enabledComponent(GameObject& o) {
    T* c = o.getComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

/// The screen and its safe area.
struct Frame {
    Rect screen, safe;
};

/// `rect` grown to the screen's edges where it stretches (per axis) to the safe area's.
Rect bleed(Rect rect, const UiRect& p, const Frame& frame) {
    auto axis = [](float& start, float& extent, bool stretches, float safeStart, float safeEnd,
                   float screenStart, float screenEnd) {
        constexpr float kNear = 0.5f; // pixels
        if (!stretches)
            return;
        float end = start + extent;
        if (std::abs(start - safeStart) < kNear)
            start = screenStart;
        if (std::abs(end - safeEnd) < kNear)
            end = screenEnd;
        extent = end - start;
    };
    const Rect &safe = frame.safe, &screen = frame.screen;
    axis(rect.x, rect.width, p.anchorMin.x != p.anchorMax.x, safe.x, safe.x + safe.width, screen.x,
         screen.x + screen.width);
    axis(rect.y, rect.height, p.anchorMin.y != p.anchorMax.y, safe.y, safe.y + safe.height, screen.y,
         screen.y + screen.height);
    return rect;
}

void layoutTree(GameObject& object, Rect parent, float scale, const Frame& frame,
                std::vector<UiElement>& out) {
    if (!object.activeSelf())
        return;
    Rect inside = parent, rect = parent;
    bool stretched = true;
    if (UiRect* placement = object.getComponent<UiRect>()) {
        inside = rect = placeRect(*placement, parent, scale);
        stretched = placement->anchorMin.x != placement->anchorMax.x ||
                    placement->anchorMin.y != placement->anchorMax.y;
        if (!enabledComponent<Text>(object))
            rect = bleed(rect, *placement, frame);
    }
    UiElement e{&object,
                rect,
                scale,
                stretched,
                enabledComponent<Image>(object),
                false,
                enabledComponent<Text>(object),
                enabledComponent<Button>(object),
                enabledComponent<Slider>(object)};
    e.imageOff = !e.image && object.getComponent<Image>();
    if (e.image || e.text || e.button || e.slider)
        out.push_back(e);
    for (auto& child : object.children())
        layoutTree(*child, inside, scale, frame, out);
}

bool hasCanvasAncestor(const GameObject& o) {
    for (GameObject* p = o.parent(); p; p = p->parent())
        if (p->getComponent<Canvas>())
            return true;
    return false;
}

} // namespace

float canvasScale(Vec2 referenceSize, Vec2 screen) {
    if (referenceSize.x <= 0 || referenceSize.y <= 0)
        return 1;
    return std::min(screen.x / referenceSize.x, screen.y / referenceSize.y);
}

Rect placeRect(const UiRect& p, Rect parent, float scale) {
    auto axis = [&](float origin, float length, float aMin, float aMax, float size, float offset,
                    float& start, float& extent) {
        float lo = origin + length * aMin, hi = origin + length * aMax;
        if (aMin == aMax) {
            extent = size * scale;
            start = lo + offset * scale - extent / 2;
        } else {
            extent = std::max(0.0f, hi - lo - size * scale);
            start = (lo + hi) / 2 + offset * scale - extent / 2;
        }
    };
    Rect r;
    axis(parent.x, parent.width, p.anchorMin.x, p.anchorMax.x, p.size.x, p.offset.x, r.x, r.width);
    axis(parent.y, parent.height, p.anchorMin.y, p.anchorMax.y, p.size.y, p.offset.y, r.y, r.height);
    return r;
}

std::vector<UiElement> layoutUi(Engine& engine, Vec2 screen) {
    return layoutUi(engine, screen, Rect{0, 0, screen.x, screen.y});
}

std::vector<UiElement> layoutUi(Engine& engine, Vec2 screen, Rect safe) {
    std::vector<std::pair<Canvas*, GameObject*>> canvases;
    engine.forEachObject(
        [&](GameObject& o) {
            Canvas* c = o.getComponent<Canvas>();
            if (c && c->enabled() && o.activeInHierarchy() && !hasCanvasAncestor(o))
                canvases.emplace_back(c, &o);
        },
        false);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](auto& a, auto& b) { return a.first->sortOrder < b.first->sortOrder; });
    std::vector<UiElement> out;
    const Frame frame{Rect{0, 0, screen.x, screen.y}, safe};
    for (auto& [canvas, object] : canvases)
        layoutTree(*object, safe, canvasScale(canvas->referenceSize, {safe.width, safe.height}), frame, out);
    return out;
}

} // namespace engine::window
