/*
 * Copies the simulated ad network's state into the engine's overlays, one way, on each call.
 * Banners on screen are shown again under their own ids, those that have left the network are
 * hidden, and the full-screen ad is shown or cleared. Only the close callback goes the other way,
 * into the network.
 */
#include "platform/backend/window/AdOverlays.h"

#include "platform/ads_sdk/SimulatedAdNetwork.h"

#include <set>

namespace engine::window {

namespace {

constexpr std::string_view kBannerPrefix = "ads/";

OverlayAnchor anchorOf(ads::AdPosition p) {
    switch (p) {
    case ads::AdPosition::Top:
        return OverlayAnchor::Top;
    case ads::AdPosition::Bottom:
        return OverlayAnchor::Bottom;
    case ads::AdPosition::TopLeft:
        return OverlayAnchor::TopLeft;
    case ads::AdPosition::TopRight:
        return OverlayAnchor::TopRight;
    case ads::AdPosition::BottomLeft:
        return OverlayAnchor::BottomLeft;
    case ads::AdPosition::BottomRight:
        return OverlayAnchor::BottomRight;
    // Center shares the return below the switch, which also gives a value outside the enum an
    // anchor.
    case ads::AdPosition::Center:
        break;
    }
    return OverlayAnchor::Center;
}

} // namespace

void mirrorAdOverlays(Engine& engine) {
    auto* network = engine.hasAds() ? dynamic_cast<ads::SimulatedAdNetwork*>(&engine.ads()) : nullptr;
    if (!network)
        return;
    ScreenOverlays& overlays = engine.overlays();

    std::set<std::string> shown;
    for (const ads::BannerRecord& b : network->bannersOnScreen()) {
        // The id is stable from call to call: banner 3 is "ads/3" each time.
        std::string id = std::string(kBannerPrefix) + std::to_string(b.id);
        // A width of -1 stands for the full width; other sizes pass through as they are.
        Vec2 size{b.size.width == ads::AdSize::FullWidth ? -1.0f : static_cast<float>(b.size.width),
                  static_cast<float>(b.size.height)};
        overlays.showBanner(id, {b.label, size, anchorOf(b.position)});
        shown.insert(id);
    }
    // The ids are gathered first, so that hideBanner is not called while the loop is still walking
    // the banners. Those without the prefix belong to others and are left alone.
    std::vector<std::string> gone;
    for (auto& [id, banner] : overlays.banners())
        if (id.starts_with(kBannerPrefix) && !shown.contains(id))
            gone.push_back(id);
    for (const std::string& id : gone)
        overlays.hideBanner(id);

    std::optional<ads::FullScreenRecord> ad = network->fullScreenAd();
    if (ad && !ad->dismissed) {
        bool rewarded =
            ad->format == ads::AdFormat::Rewarded || ad->format == ads::AdFormat::RewardedInterstitial;
        // The network keeps the clock; the overlay shows what is left of it.
        overlays.showFullScreen({ad->label, rewarded, engine.time().unscaledTime(), ad->secondsLeft, rewarded,
                                 [network](bool) { network->closeFullScreenAd(); }});
    } else if (overlays.fullScreen()) {
        overlays.clearFullScreen();
    }
}

} // namespace engine::window
