/*
 * Turns the overlays' state and a time into pixel rectangles and texts, with y growing upwards
 * from the bottom left. The layout is first worked out for a screen starting at the origin; the
 * safe-area variant runs it on the area's size and then shifts the rectangles by the area's
 * corner.
 */
#include "platform/backend/window/OverlayLayout.h"

#include <algorithm>
#include <cmath>

namespace engine::window {

// A negative width fills the screen and a height of zero or less becomes 50; both sizes are capped
// at the screen. At density 2 on 1080 x 1920, a 320 x 50 banner is 640 x 100, and centred at the
// bottom it starts at x = (1080 - 640) * 0.5 = 220, y = 0.
Rect bannerRect(const BannerOverlay& banner, Vec2 screen, float density) {
    float w = banner.size.x < 0 ? screen.x : std::min(screen.x, banner.size.x * density);
    float h = std::min(screen.y, (banner.size.y > 0 ? banner.size.y : 50) * density);
    // Fractions of the free space left and below, per anchor.
    static constexpr Vec2 kPlace[] = {{0.5f, 1}, {0.5f, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 0}, {0.5f, 0.5f}};
    // The anchor's numeric value picks the entry, so the table must keep the order of the enum.
    Vec2 f = kPlace[static_cast<int>(banner.anchor)];
    return {(screen.x - w) * f.x, (screen.y - h) * f.y, w, h};
}

OverlayLayout layoutOverlays(const ScreenOverlays& overlays, Vec2 screen, double now) {
    OverlayLayout out;
    float shortSide = std::min(screen.x, screen.y);
    // Both factors follow the shorter side, so turning the screen keeps sizes: 1080 x 1920 gives
    // density 2 and scale 1.5 either way.
    out.density = shortSide / 540;
    out.scale = shortSide / 720;
    float s = out.scale;
    for (auto& [id, banner] : overlays.banners())
        out.banners.push_back({bannerRect(banner, screen, out.density), banner.label});

    if (const NoticeOverlay* notice = overlays.notice(now)) {
        // Under a top banner, over the game's own top row of buttons.
        float w = std::min(screen.x * 0.9f, 620 * s), h = 64 * s;
        out.notice = NoticeBox{{(screen.x - w) / 2, screen.y - h - 130 * s, w, h}, notice->text};
    }

    if (const FullScreenOverlay* ad = overlays.fullScreen()) {
        FullScreenBox box;
        box.title = ad->label;
        double left = std::max(0.0, ad->countdown - (now - ad->shownAt));
        // Rounding up keeps the number at 1 or more while time remains: 2.1 seconds left shows 3.
        int seconds = static_cast<int>(std::ceil(left));
        if (ad->rewarded)
            box.countdown = left > 0 ? "Reward in " + std::to_string(seconds) : "Reward earned";
        else
            box.countdown = left > 0 ? "Closes in " + std::to_string(seconds) : "";
        if (left <= 0 || ad->closableEarly) {
            float w = 150 * s, h = 88 * s, m = 20 * s;
            box.close =
                OverlayButton{{screen.x - w - m, screen.y - h - m, w, h}, "Close", OverlayAction::CloseAd};
        }
        out.fullScreen = box;
    }

    if (const ConsentOverlay* form = overlays.consent()) {
        float w = std::min(screen.x * 0.9f, 640 * s), h = std::min(screen.y * 0.8f, 420 * s);
        Rect panel{(screen.x - w) / 2, (screen.y - h) / 2, w, h};
        // The 60 units are two outer margins and the gap between the buttons, 20 each: a 640-unit
        // panel leaves 290 for each button.
        float bw = (w - 60 * s) / 2, bh = 88 * s, by = panel.y + 24 * s;
        out.consent =
            ConsentBox{panel,
                       form->title,
                       form->message,
                       {{panel.x + w - 20 * s - bw, by, bw, bh}, "Accept", OverlayAction::AcceptConsent},
                       {{panel.x + 20 * s, by, bw, bh}, "Decline", OverlayAction::DeclineConsent}};
    }
    return out;
}

OverlayLayout layoutOverlaysInside(const ScreenOverlays& overlays, Rect safe, double now) {
    OverlayLayout out = layoutOverlays(overlays, Vec2{safe.width, safe.height}, now);
    auto move = [&](Rect& r) {
        r.x += safe.x;
        r.y += safe.y;
    };
    for (BannerBox& b : out.banners)
        move(b.rect);
    if (out.notice)
        move(out.notice->rect);
    if (out.fullScreen && out.fullScreen->close)
        move(out.fullScreen->close->rect);
    if (out.consent) {
        // The buttons are held in screen coordinates, not relative to the panel, so each has to
        // move with it.
        move(out.consent->panel);
        move(out.consent->accept.rect);
        move(out.consent->decline.rect);
    }
    return out;
}

} // namespace engine::window
