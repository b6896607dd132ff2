#include "platform/backend/window/UiLayout.h"

#include "platform/backend/window/OverlayLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine::window {

namespace {

template <class T> T* enabledComponent(GameObject& o) {
    T* c = o.getComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

struct Layout {
    Vec2 screen;
    std::vector<Rect> banners;
    std::vector<UiElement> out;
};

bool meets(Rect a, Rect b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The shortest move past one of the obstacles it meets that lands on screen and clear of all.
Rect clearOf(Rect r, const std::vector<Rect>& obstacles, Vec2 screen) {
    auto clear = [&](Rect c) {
        if (c.x < 0 || c.y < 0 || c.x + c.width > screen.x || c.y + c.height > screen.y)
            return false;
        return std::none_of(obstacles.begin(), obstacles.end(), [&](Rect b) { return meets(c, b); });
    };
    if (clear(r))
        return r;
    std::optional<Rect> best;
    float shortest = 0;
    for (Rect b : obstacles) {
        if (!meets(r, b))
            continue;
        const Vec2 moves[] = {{b.x + b.width - r.x, 0},
                              {b.x - r.x - r.width, 0},
                              {0, b.y + b.height - r.y},
                              {0, b.y - r.y - r.height}};
        for (Vec2 m : moves) {
            Rect c{r.x + m.x, r.y + m.y, r.width, r.height};
            const float length = std::abs(m.x) + std::abs(m.y);
            if (clear(c) && (!best || length < shortest)) {
                best = c;
                shortest = length;
            }
        }
    }
    return best.value_or(r);
}

void layoutTree(GameObject& object, Rect parent, float scale, Layout& layout) {
    if (!object.activeSelf())
        return;
    std::vector<UiElement>& out = layout.out;
    Rect rect = parent;
    bool stretched = true;
    if (UiRect* placement = object.getComponent<UiRect>()) {
        rect = placeRect(*placement, parent, scale);
        stretched = placement->anchorMin.x != placement->anchorMax.x ||
                    placement->anchorMin.y != placement->anchorMax.y;
        if (placement->clearOfBanners && !layout.banners.empty())
            rect = clearOf(rect, layout.banners, layout.screen);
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
        layoutTree(*child, rect, scale, layout);
}

bool isWithin(const GameObject* o, const GameObject& root) {
    for (; o; o = o->parent())
        if (o == &root)
            return true;
    return false;
}

// Widgets that keep clear of all others, moved once every other one has its place.
void clearOfWidgets(Layout& layout) {
    std::vector<UiElement>& out = layout.out;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const UiRect* placement = out[i].object->getComponent<UiRect>();
        if (!placement || !placement->clearOfWidgets)
            continue;
        GameObject& moved = *out[i].object;
        std::vector<Rect> obstacles = layout.banners;
        for (const UiElement& other : out) {
            // A cover or a backdrop across the screen is under everything.
            const bool across =
                other.rect.width >= layout.screen.x * 0.95f || other.rect.height >= layout.screen.y * 0.95f;
            if (!across && !isWithin(other.object, moved))
                obstacles.push_back(other.rect);
        }
        const Rect to = clearOf(out[i].rect, obstacles, layout.screen);
        const float dx = to.x - out[i].rect.x, dy = to.y - out[i].rect.y;
        for (UiElement& part : out)
            if (isWithin(part.object, moved)) {
                part.rect.x += dx;
                part.rect.y += dy;
            }
    }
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
    Layout layout{screen, {}, {}};
    for (const BannerBox& banner :
         layoutOverlays(engine.overlays(), screen, engine.time().unscaledTime()).banners)
        layout.banners.push_back(banner.rect);
    for (auto& [canvas, object] : canvases)
        layoutTree(*object, Rect{0, 0, screen.x, screen.y}, canvasScale(canvas->referenceSize, screen),
                   layout);
    clearOfWidgets(layout);
    return std::move(layout.out);
}

} // namespace engine::window
