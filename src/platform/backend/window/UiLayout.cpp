/*
 * Turns the active canvases into one flat list of widgets with screen rectangles, in drawing
 * order. layoutUi() picks and sorts the outermost canvases, gathers the banner rectangles, then
 * walks each canvas with layoutTree(), which hands every object's rectangle down to its children.
 * Each placed object goes through placeRect(), then the move off banners, then the bleed to the
 * screen's edges; that last step changes what is drawn and tapped, but not where children go. The
 * elements hold plain pointers, so the list is good only while the objects and components live.
 */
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

/// The screen, its safe area, the banners showing and the widgets laid out so far.
struct Layout {
    Rect screen, safe;
    // Must be filled before the first layoutTree() call, since clearOf() reads it during the walk.
    std::vector<Rect> banners;
    std::vector<UiElement> out;
};

/// `rect` grown to the screen's edges where it stretches (per axis) to the safe area's.
Rect bleed(Rect rect, const UiRect& p, const Layout& l) {
    // Each end is tested by itself. With a safe area of 40 to 600 on a screen of 0 to 640, a panel
    // from 40 to 300 becomes 0 to 300, and one from 40 to 600 becomes 0 to 640.
    auto axis = [](float& start, float& extent, bool stretches, float safeStart, float safeEnd,
                   float screenStart, float screenEnd) {
        constexpr float kNear = 0.5f; // pixels
        if (!stretches)
            return;
        // Taken before start moves, so that shifting one side leaves the other in place.
        float end = start + extent;
        if (std::abs(start - safeStart) < kNear)
            start = screenStart;
        if (std::abs(end - safeEnd) < kNear)
            end = screenEnd;
        extent = end - start;
    };
    const Rect &safe = l.safe, &screen = l.screen;
    axis(rect.x, rect.width, p.anchorMin.x != p.anchorMax.x, safe.x, safe.x + safe.width, screen.x,
         screen.x + screen.width);
    axis(rect.y, rect.height, p.anchorMin.y != p.anchorMax.y, safe.y, safe.y + safe.height, screen.y,
         screen.y + screen.height);
    return rect;
}

// Strict comparisons: rectangles that merely share an edge do not meet, so clearOf() can set a
// widget flush against a banner.
bool meets(Rect a, Rect b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The shortest move past one of the banners it meets that lands in the safe area and clear of
// all.
Rect clearOf(Rect r, const Layout& l) {
    auto clear = [&](Rect c) {
        const Rect& a = l.safe;
        if (c.x < a.x || c.y < a.y || c.x + c.width > a.x + a.width || c.y + c.height > a.y + a.height)
            return false;
        return std::none_of(l.banners.begin(), l.banners.end(), [&](Rect b) { return meets(c, b); });
    };
    // A widget reaching outside the safe area fails this test even when it meets no banner; the
    // loop below then finds no move and it stays where it is.
    if (clear(r))
        return r;
    std::optional<Rect> best;
    float shortest = 0;
    for (Rect b : l.banners) {
        if (!meets(r, b))
            continue;
        // Right, left, up and down, each just far enough to touch the banner. A widget from 100 to
        // 150 against a banner from 120 to 320 could go 220 right or 30 left, and left wins if it
        // is clear.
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
    // With no clear place to go, the widget stays put, under or over the banner.
    return best.value_or(r);
}

// Grows about the centre and never shrinks: 30 by 60 with a least of 44 becomes 44 by 60, starting
// 7 further left.
Rect grownTo(Rect r, float least) {
    float w = std::max(r.width, least), h = std::max(r.height, least);
    return {r.x - (w - r.width) / 2, r.y - (h - r.height) / 2, w, h};
}

/// `thumb`: the least tap area's side in screen pixels.
void layoutTree(GameObject& object, Rect parent, float scale, float thumb, Layout& layout) {
    // Returning before the children hides the whole subtree.
    if (!object.activeSelf())
        return;
    std::vector<UiElement>& out = layout.out;
    // An object without a UiRect takes its parent's rectangle unchanged and counts as stretched.
    Rect inside = parent, rect = parent;
    bool stretched = true;
    if (UiRect* placement = object.getComponent<UiRect>()) {
        inside = rect = placeRect(*placement, parent, scale);
        stretched = placement->anchorMin.x != placement->anchorMax.x ||
                    placement->anchorMin.y != placement->anchorMax.y;
        // Children are placed in the moved rectangle too, so a group leaves the banner together.
        if (placement->clearOfBanners && !layout.banners.empty())
            inside = rect = clearOf(rect, layout);
        // Only rect bleeds, while inside keeps to the safe area for the children. Text is left out
        // so its letters do not run under a notch.
        if (!enabledComponent<Text>(object))
            rect = bleed(rect, *placement, layout);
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
    // Tells an Image that is switched off from none at all, as e.image is null for both.
    e.imageOff = !e.image && object.getComponent<Image>();
    if (e.button || e.slider)
        e.tap = grownTo(rect, thumb);
    if (e.image || e.text || e.button || e.slider)
        out.push_back(e);
    for (auto& child : object.children())
        layoutTree(*child, inside, scale, thumb, layout);
}

// A disabled canvas counts as well, so one nested in it is not laid out by itself.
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
    // The tighter axis decides: a reference of 1280 by 720 on 1920 by 1440 gives 1.5, not 2.
    return std::min(screen.x / referenceSize.x, screen.y / referenceSize.y);
}

Rect placeRect(const UiRect& p, Rect parent, float scale) {
    auto axis = [&](float origin, float length, float aMin, float aMax, float size, float offset,
                    float& start, float& extent) {
        float lo = origin + length * aMin, hi = origin + length * aMax;
        if (aMin == aMax) {
            // With both anchors at 1, a parent from 0 to 1000, size 200, offset -120 and scale 1,
            // the widget runs from 780 to 980.
            extent = size * scale;
            start = lo + offset * scale - extent / 2;
        } else {
            // With anchors 0 and 1 and size 40 in the same parent, it runs from 20 to 980. A size
            // larger than the span leaves zero width, not a negative one.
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
            // A nested canvas is reached by its outer canvas's walk; listing it here as well would
            // lay its widgets out twice.
            if (c && c->enabled() && o.activeInHierarchy() && !hasCanvasAncestor(o))
                canvases.emplace_back(c, &o);
        },
        false);
    // Stable, so canvases of equal sortOrder keep the order in which the engine visited them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](auto& a, auto& b) { return a.first->sortOrder < b.first->sortOrder; });
    Layout layout{Rect{0, 0, screen.x, screen.y}, safe, {}, {}};
    for (const BannerBox& banner :
         layoutOverlaysInside(engine.overlays(), safe, engine.time().unscaledTime()).banners)
        layout.banners.push_back(banner.rect);
    for (auto& [canvas, object] : canvases) {
        const Vec2 ref = canvas->referenceSize;
        // A 1280 by 720 canvas has a scale of 0.5 on the smallest phone, so a thumb is 88
        // reference pixels, or 132 screen pixels at a scale of 1.5.
        const Vec2 smallest = ref.x >= ref.y ? kSmallestScreen : Vec2{kSmallestScreen.y, kSmallestScreen.x};
        const float scale = canvasScale(ref, {safe.width, safe.height});
        // In reference pixels a thumb is as wide on every screen as on the smallest phone.
        const float thumb = kThumbPixels / canvasScale(ref, smallest) * scale;
        layoutTree(*object, safe, scale, thumb, layout);
    }
    // A member is not moved out by a plain return, so without std::move the list would be copied.
    return std::move(layout.out);
}

Rect textBox(const UiElement& e) {
    const float dx = 6 * e.scale, dy = 2 * e.scale;
    const Rect r = e.rect;
    return {r.x + dx, r.y + dy, std::max(0.0f, r.width - 2 * dx), std::max(0.0f, r.height - 2 * dy)};
}

} // namespace engine::window
