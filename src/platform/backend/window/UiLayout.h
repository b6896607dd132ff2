#pragma once
// Where every widget of the active canvases lands on a screen of a given size, in draw order.
// Shared by the UI drawing and the pointer routing, so what is pressed is what is drawn.

#include "platform/engine/Engine.h"
#include "platform/engine/ui/Widgets.h"

#include <vector>

namespace engine::window {

/// A rectangle in screen pixels, origin at the bottom left.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vec2 centre() const { return {x + width / 2, y + height / 2}; }
    friend bool operator==(Rect, Rect) = default;
};

/// One widget object of a canvas with what it shows.
struct UiElement {
    GameObject* object = nullptr;
    Rect rect;
    /// Screen pixels per reference pixel of its canvas.
    float scale = 1;
    /// True when the anchors stretch it (panels), false for a fixed-size widget (buttons).
    bool stretched = false;
    Image* image = nullptr;
    /// An Image it has is switched off: a button then shows no face of its own either.
    bool imageOff = false;
    Text* text = nullptr;
    Button* button = nullptr;
    Slider* slider = nullptr;
    /// Where a press lands: `rect`, and for a button or slider `rect` grown about its centre to
    /// what a thumb hits on the smallest phone (its picture may be smaller than its tap area).
    Rect tap;
};

/// The smallest phone the layout is made for, in CSS pixels held sideways (turned for a portrait
/// canvas), and the least a thumb hits on it, per side, and the least text readable on it.
inline constexpr Vec2 kSmallestScreen{640, 360};
inline constexpr float kThumbPixels = 44;
inline constexpr float kSmallestTextPixels = 12;

/// The box a widget's text is fitted into: its rectangle less a margin.
Rect textBox(const UiElement& e);

/// The canvas scale for a screen: the reference size fits inside the screen, so layouts stay
/// whole and readable in both orientations.
float canvasScale(Vec2 referenceSize, Vec2 screen);

/// Places a widget inside its parent. Per axis: with both anchors equal, `size` is the widget's
/// size and `offset` moves its centre from the anchor; with anchors apart it stretches between
/// them, shrunk by `size` (negative grows it) and moved by `offset`. Sizes are in reference
/// pixels, multiplied by `scale`.
Rect placeRect(const UiRect& placement, Rect parent, float scale);

/// The shown widgets (objects with an enabled image, text, button or slider) of every active
/// canvas, canvases by sort order, each in tree order: parents before children, so a later
/// element is drawn over an earlier one. Widgets that keep clear of banners are moved off the
/// banners showing now.
///
/// `safe` is the part of the screen the controls keep inside (a phone's notch and bars lie
/// outside it): each canvas is fitted into it. A widget without text that stretches to an edge
/// of the safe area goes on to the screen's edge there, so panels, backdrops and tap areas still
/// cover the whole screen; what it holds is placed inside the safe area.
std::vector<UiElement> layoutUi(Engine& engine, Vec2 screen, Rect safe);
/// The same with the whole screen safe.
std::vector<UiElement> layoutUi(Engine& engine, Vec2 screen);

} // namespace engine::window
