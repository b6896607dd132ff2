#pragma once
// Where the SDK overlays land on the screen: banners at their anchors, the full-screen ad with
// its countdown and close button, the consent form with accept and decline. Shared by drawing
// and pointer routing.

#include "platform/backend/window/UiLayout.h"
#include "platform/engine/ui/ScreenOverlays.h"

#include <optional>
#include <string>
#include <vector>

namespace engine::window {

struct BannerBox {
    Rect rect;
    std::string label;
};

enum class OverlayAction { CloseAd, AcceptConsent, DeclineConsent };

struct OverlayButton {
    Rect rect;
    std::string label;
    OverlayAction action;
};

struct FullScreenBox {
    std::string title;
    /// "Closes in 3", "Reward in 3", "Reward earned", ...
    std::string countdown;
    /// Offered once the ad may be closed.
    std::optional<OverlayButton> close;
};

struct ConsentBox {
    Rect panel;
    std::string title, message;
    OverlayButton accept, decline;
};

struct NoticeBox {
    Rect rect;
    std::string text;
};

struct OverlayLayout {
    std::vector<BannerBox> banners;
    std::optional<NoticeBox> notice;
    std::optional<FullScreenBox> fullScreen;
    std::optional<ConsentBox> consent;
    /// Pixels per density-independent pixel, and per reference pixel of the forms.
    float density = 1, scale = 1;
    /// True when the overlays take every press (a full-screen ad or the consent form).
    bool modal() const { return fullScreen || consent; }
};

/// The banner's rectangle: its size in density-independent pixels (width -1: the screen's
/// width) placed at its anchor.
Rect bannerRect(const BannerOverlay& banner, Vec2 screen, float density);

/// The overlays of `overlays` on a screen of `screen` pixels at unscaled time `now`.
OverlayLayout layoutOverlays(const ScreenOverlays& overlays, Vec2 screen, double now);
/// The same kept inside `safe`, the part of the screen clear of a phone's notch and bars (a
/// full-screen ad's backdrop still covers the whole screen).
OverlayLayout layoutOverlaysInside(const ScreenOverlays& overlays, Rect safe, double now);

} // namespace engine::window
