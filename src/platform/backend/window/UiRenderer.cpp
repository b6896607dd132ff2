/*
 * Paints the laid-out widgets and the overlays through the painter, in list order, so later things
 * cover earlier ones. draw() works out which buttons look pressed and passes each element to
 * drawElement(), which paints the image or button face, then the slider, then the text. Between
 * frames, presses_ keeps each button's last seen press count and the time it changed.
 * drawOverlays() goes from banners to notice, full-screen advertisement and consent box, and
 * shares drawButtonFace() with the widgets. Both entry points start with painter_.begin().
 */
#include "platform/backend/window/UiRenderer.h"

#include <algorithm>

namespace engine::window {

namespace {

constexpr Color kButtonColor{0.13f, 0.52f, 0.93f, 1};
constexpr Color kAccent{1.0f, 0.72f, 0.1f, 1};

Color scaled(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

/// The not-pressable look: towards grey, and fainter.
Color disabledLook(Color c) {
    // Weighted by how bright each channel looks. The result is squeezed into 0.15 to 0.85, so
    // black and white both turn grey; kButtonColor comes out near 0.46 in each channel.
    float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return {grey * 0.7f + 0.15f, grey * 0.7f + 0.15f, grey * 0.7f + 0.15f, c.a * 0.6f};
}

TextAlignment alignmentOf(TextAlign a) {
    switch (a) {
    case TextAlign::Left:
        return TextAlignment::Left;
    case TextAlign::Right:
        return TextAlignment::Right;
    case TextAlign::Center:
        break;
    }
    return TextAlignment::Center;
}

Rect inset(Rect r, float dx, float dy) {
    // The size stops at zero when the margins are larger than the rectangle, though the origin
    // still moves by the full margin.
    return {r.x + dx, r.y + dy, std::max(0.0f, r.width - 2 * dx), std::max(0.0f, r.height - 2 * dy)};
}

} // namespace

void UiRenderer::draw(const std::vector<UiElement>& ui, Vec2 screen, GameObject* held, double now) {
    painter_.begin(screen);
    for (const UiElement& e : ui) {
        bool pressed = e.object == held;
        if (e.button) {
            // A button seen for the first time stores its present count with the time -1, meaning
            // no press seen yet, so presses made before that do not light it up.
            auto [it, fresh] = presses_.try_emplace(e.button, e.button->presses(), -1.0);
            // Comparing counts catches a tap that began and ended between two frames, which held
            // would miss.
            if (!fresh && it->second.first != e.button->presses())
                it->second = {e.button->presses(), now};
            // Keeps the pressed look for kPressedLookSeconds after the count changed, even when
            // the finger is already gone.
            pressed = pressed || (it->second.second >= 0 && now - it->second.second < kPressedLookSeconds);
        }
        drawElement(e, pressed);
    }
    // Forget buttons that are gone, so a new one at the same address starts fresh.
    std::erase_if(presses_, [&](auto& entry) {
        return std::none_of(ui.begin(), ui.end(),
                            [&](const UiElement& e) { return e.button == entry.first; });
    });
}

void UiRenderer::drawButtonFace(Rect r, Color color, float radius, float scale, bool pressed,
                                GLuint texture) {
    if (color.a <= 0)
        return; // an invisible tap area (a whole screen, often) paints nothing
    // Painted before the face, which covers most of it. A see-through face would let the shadow
    // show, and a pressed one goes without so that it looks pushed in.
    if (color.a > 0.9f && !pressed)
        painter_.shadow({r.x, r.y - 3 * scale, r.width, r.height}, radius, 4 * scale, {0, 0, 0, 0.3f});
    Rect face = pressed ? inset(r, 2 * scale, 2 * scale) : r;
    painter_.rect(face, pressed ? scaled(color, 0.78f) : color, radius, texture, true);
}

void UiRenderer::drawElement(const UiElement& e, bool pressed) {
    const float s = e.scale;
    bool pressable = e.button && e.button->interactable;
    // Stretched panels get square corners. Others get 14 reference pixels, but at most half the
    // shorter side: at scale 1, a widget 20 high gets 10.
    float radius = e.stretched ? 0 : std::min(14 * s, 0.5f * std::min(e.rect.width, e.rect.height));
    if (e.image) {
        Color c = e.image->color;
        const std::string& sprite = e.image->sprite;
        if (e.button && !pressable)
            c = disabledLook(c);
        // Half the shorter side rounds a square widget into a circle, and a longer one into a
        // pill. The shape comes from the radius alone, so no texture is looked up under this name.
        if (sprite == "circle")
            radius = 0.5f * std::min(e.rect.width, e.rect.height);
        GLuint texture = textures_.get(sprite == "circle" ? std::string() : sprite);
        if (e.button)
            drawButtonFace(e.rect, c, radius, s, pressed && pressable, texture);
        else if (c.a > 0)
            painter_.rect(e.rect, c, radius, texture);
    } else if (e.button && !e.imageOff) {
        // A button without an Image gets the standard face; one whose Image is switched off gets
        // none, but its text is still drawn.
        drawButtonFace(e.rect, pressable ? kButtonColor : disabledLook(kButtonColor), radius, s,
                       pressed && pressable);
    }
    if (e.slider)
        drawSlider(e);
    if (e.text && !e.text->text.empty()) {
        Color c = e.text->color;
        // Fades the label along with the disabled face; the text's shadow below follows, as it
        // uses the same opacity.
        if (e.button && !pressable)
            c.a *= 0.6f;
        Rect box = textBox(e);
        float size = e.text->fontSize * s;
        float luma = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        // Light text gets a dark copy, slightly right and down, to stand out on light backgrounds.
        // It is painted first so that the text lies on top.
        if (luma > 0.6f)
            painter_.text(e.text->text, {box.x + 1.5f * s, box.y - 1.5f * s, box.width, box.height}, size,
                          {0, 0, 0, 0.35f * c.a}, alignmentOf(e.text->align));
        painter_.text(e.text->text, box, size, c, alignmentOf(e.text->align));
    }
}

void UiRenderer::drawSlider(const UiElement& e) {
    const Slider& slider = *e.slider;
    float s = e.scale;
    float range = slider.maxValue - slider.minValue;
    // An empty or reversed range puts the knob at the left end instead of dividing by zero. From 0
    // to 10, a value of 2.5 gives 0.25.
    float t = range > 0 ? clamp01((slider.value() - slider.minValue) / range) : 0;
    float h = std::min(e.rect.height, 12 * s);
    Rect track{e.rect.x, e.rect.y + (e.rect.height - h) / 2, e.rect.width, h};
    painter_.rect(track, {0, 0, 0, 0.35f}, h / 2);
    Color fill = slider.interactable ? kAccent : disabledLook(kAccent);
    painter_.rect({track.x, track.y, track.width * t, h}, fill, h / 2);
    float knob = std::min(e.rect.height, 34 * s);
    // Centred on the end of the fill, so at either extreme half the knob reaches past the track.
    Rect handle{track.x + track.width * t - knob / 2, e.rect.y + (e.rect.height - knob) / 2, knob, knob};
    painter_.shadow({handle.x, handle.y - 2 * s, knob, knob}, knob / 2, 3 * s, {0, 0, 0, 0.3f});
    painter_.rect(handle, slider.interactable ? Color::white() : disabledLook(Color::white()), knob / 2, 0,
                  true);
}

void UiRenderer::drawOverlays(const OverlayLayout& o, Vec2 screen, std::optional<OverlayAction> held) {
    painter_.begin(screen);
    // Banners are sized by density, everything else here by the layout's scale.
    const float d = o.density, s = o.scale;
    for (const BannerBox& b : o.banners) {
        painter_.rect(b.rect, {0.97f, 0.97f, 0.95f, 1});
        // The smaller rectangle on top leaves the light one showing as a border 2 density units
        // wide.
        painter_.rect(inset(b.rect, 2 * d, 2 * d), {0.2f, 0.62f, 0.32f, 1});
        const Rect badge{b.rect.x + 4 * d, b.rect.y + b.rect.height - 26 * d, 34 * d, 22 * d};
        painter_.rect(badge, {1, 0.8f, 0.1f, 1}, 2 * d);
        painter_.text("Ad", badge, 18 * d, {0.1f, 0.1f, 0.1f, 1}, TextAlignment::Center);
        painter_.text(b.label, inset(b.rect, 42 * d, 4 * d), 18 * d, Color::white(), TextAlignment::Center);
    }
    if (o.notice) {
        painter_.shadow(o.notice->rect, 12 * s, 6 * s, {0, 0, 0, 0.35f});
        painter_.rect(o.notice->rect, {0.55f, 0.12f, 0.1f, 0.92f}, 12 * s);
        painter_.text(o.notice->text, inset(o.notice->rect, 16 * s, 8 * s), 26 * s, Color::white(),
                      TextAlignment::Center);
    }
    auto button = [&](const OverlayButton& b, Color c) {
        drawButtonFace(b.rect, c, 12 * s, s, held == b.action);
        painter_.text(b.label, b.rect, 28 * s, Color::white(), TextAlignment::Center);
    };
    if (o.fullScreen) {
        painter_.rect({0, 0, screen.x, screen.y}, {0.08f, 0.09f, 0.14f, 1});
        Rect card = inset({0, 0, screen.x, screen.y}, screen.x * 0.12f, screen.y * 0.2f);
        painter_.rect(card, {0.25f, 0.3f, 0.55f, 1}, 24 * s, 0, true);
        // Heights are shares of the card counted from its bottom: the title takes 45 to 85
        // percent, the line below it 25 to 45.
        painter_.text(o.fullScreen->title,
                      {card.x, card.y + card.height * 0.45f, card.width, card.height * 0.4f}, 56 * s,
                      Color::white(), TextAlignment::Center);
        painter_.text("Test advertisement",
                      {card.x, card.y + card.height * 0.25f, card.width, card.height * 0.2f}, 30 * s,
                      {0.85f, 0.88f, 1, 1}, TextAlignment::Center);
        painter_.text(o.fullScreen->countdown, {20 * s, screen.y - 76 * s, screen.x * 0.5f, 56 * s}, 30 * s,
                      Color::white(), TextAlignment::Left);
        if (o.fullScreen->close)
            button(*o.fullScreen->close, {0.35f, 0.35f, 0.4f, 1});
    }
    // Comes last so that its dimming layer and panel lie over everything else, a full-screen
    // advertisement included.
    if (o.consent) {
        painter_.rect({0, 0, screen.x, screen.y}, {0, 0, 0, 0.55f});
        const ConsentBox& c = *o.consent;
        painter_.shadow(c.panel, 20 * s, 10 * s, {0, 0, 0, 0.4f});
        painter_.rect(c.panel, {0.98f, 0.98f, 0.98f, 1}, 20 * s);
        Rect p = c.panel;
        painter_.text(c.title, {p.x + 24 * s, p.y + p.height - 90 * s, p.width - 48 * s, 70 * s}, 40 * s,
                      {0.1f, 0.12f, 0.2f, 1}, TextAlignment::Center);
        // Runs from 124 above the panel's bottom to 100 below its top. The title's box ends 90
        // below the top, so the two stay 10 apart.
        painter_.text(c.message, {p.x + 30 * s, p.y + 124 * s, p.width - 60 * s, p.height - 224 * s}, 26 * s,
                      {0.25f, 0.27f, 0.33f, 1}, TextAlignment::Center);
        button(c.decline, {0.5f, 0.52f, 0.58f, 1});
        button(c.accept, {0.13f, 0.6f, 0.3f, 1});
    }
}

} // namespace engine::window
