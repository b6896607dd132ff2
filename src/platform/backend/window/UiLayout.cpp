#include "platform/backend/window/UiLayout.h"

#include <algorithm>

namespace engine::window {

namespace {

template <class T> T* enabledComponent(GameObject& o) {
    T* c = o.getComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

Rect grownTo(Rect r, float least) {
    float w = std::max(r.width, least), h = std::max(r.height, least);
    return {r.x - (w - r.width) / 2, r.y - (h - r.height) / 2, w, h};
}

/// `thumb`: the least tap area's side in screen pixels.
void layoutTree(GameObject& object, Rect parent, float scale, float thumb, std::vector<UiElement>& out) {
    if (!object.activeSelf())
        return;
    Rect rect = parent;
    bool stretched = true;
    if (UiRect* placement = object.getComponent<UiRect>()) {
        rect = placeRect(*placement, parent, scale);
        stretched = placement->anchorMin.x != placement->anchorMax.x ||
                    placement->anchorMin.y != placement->anchorMax.y;
    }
    UiElement e{&object,
                rect,
                scale,
                stretched,
                enabledComponent<Image>(object),
                false,
                enabledComponent<Text>(object),
                enabledComponent<Button>(object),
                enabledComponent<Slider>(object),
                rect};
    e.imageOff = !e.image && object.getComponent<Image>();
    if (e.button || e.slider)
        e.tap = grownTo(rect, thumb);
    if (e.image || e.text || e.button || e.slider)
        out.push_back(e);
    for (auto& child : object.children())
        layoutTree(*child, rect, scale, thumb, out);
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
    for (auto& [canvas, object] : canvases) {
        const Vec2 ref = canvas->referenceSize;
        const Vec2 smallest = ref.x >= ref.y ? kSmallestScreen : Vec2{kSmallestScreen.y, kSmallestScreen.x};
        const float scale = canvasScale(ref, screen);
        // In reference pixels a thumb is as wide on every screen as on the smallest phone.
        const float thumb = kThumbPixels / canvasScale(ref, smallest) * scale;
        layoutTree(*object, Rect{0, 0, screen.x, screen.y}, scale, thumb, out);
    }
    return out;
}

Rect textBox(const UiElement& e) {
    const float dx = 6 * e.scale, dy = 2 * e.scale;
    const Rect r = e.rect;
    return {r.x + dx, r.y + dy, std::max(0.0f, r.width - 2 * dx), std::max(0.0f, r.height - 2 * dy)};
}

} // namespace engine::window
