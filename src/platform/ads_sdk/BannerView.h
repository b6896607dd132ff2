#pragma once
// A banner view: one banner unit at one size and anchored position.

#include "platform/ads_sdk/AdTypes.h"

#include <functional>

namespace ads {

/// Made by AdNetwork::createBannerView(). A view appears by itself once it has loaded, unless
/// it has been hidden. Notices arrive on the main thread, and never after destroy().
class BannerView {
public:
    virtual ~BannerView() = default;

    /// Requests a banner for the view; one of the two notices below follows.
    virtual void loadAd(const AdRequest& request) = 0;
    /// Shows the view (again).
    virtual void show() = 0;
    /// Hides the view; it stays loaded.
    virtual void hide() = 0;
    /// Removes the view for good; it sends no more notices.
    virtual void destroy() = 0;

    /// The view has loaded a banner.
    std::function<void()> onBannerAdLoaded;
    /// The view's load failed.
    std::function<void(const AdError&)> onBannerAdLoadFailed;
};

} // namespace ads
