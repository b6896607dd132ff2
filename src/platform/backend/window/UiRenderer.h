#pragma once
// Draws the laid-out widgets and the SDK overlays: panels and images with their tint, text,
// buttons with their pressed and not-pressable looks, sliders.

#include "platform/backend/window/OverlayLayout.h"
#include "platform/backend/window/Painter2D.h"
#include "platform/backend/window/TextureCache.h"
#include "platform/backend/window/UiLayout.h"

#include <map>
#include <optional>

namespace engine::window {

/// How long a button keeps its pressed look after a press that did not come from the pointer
/// (keyboard, script), in seconds of real time.
inline constexpr double kPressedLookSeconds = 0.15;

class UiRenderer {
public:
    UiRenderer(Painter2D& painter, TextureCache& textures) : painter_(painter), textures_(textures) {}

    /// Queues `ui` on the painter (drawn at its flush) with `held` (the widget the pointer holds)
    /// drawn pressed; `now` is real time.
    void draw(const std::vector<UiElement>& ui, Vec2 screen, GameObject* held, double now);
    /// Queues the overlays, over what is queued already.
    void drawOverlays(const OverlayLayout& overlays, Vec2 screen, std::optional<OverlayAction> held);

private:
    void drawElement(const UiElement& e, bool pressed);
    void drawSlider(const UiElement& e);
    /// A button's face, showing its picture when it has one.
    void drawButtonFace(Rect r, Color color, float radius, float scale, bool pressed, GLuint texture = 0);

    Painter2D& painter_;
    TextureCache& textures_;
    /// Press counts seen per button, and when each last changed.
    std::map<const Button*, std::pair<int, double>> presses_;
};

} // namespace engine::window
