#pragma once
// The ad network as the game sees it: start-up, banner views and full-screen ads. Every notice
// and completion is handed to the engine's main-thread queue and runs there.

#include "platform/ads_sdk/AdTypes.h"
#include "platform/ads_sdk/BannerView.h"
#include "platform/ads_sdk/FullScreenAd.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ads {

/// The completion of a load: the ad, or none and the error.
template <class Ad> using LoadCompletion = std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)>;

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    /// Starts the SDK; `done` runs once it has started.
    virtual void initialize(std::function<void(const InitializationStatus&)> done) = 0;
    virtual bool initialized() const = 0;

    /// A new banner view for a unit, a size and an anchored position; it loads on loadAd().
    virtual std::shared_ptr<BannerView> createBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    /// The anchored adaptive banner size for an orientation and a width (AdSize::FullWidth for
    /// the screen's full width).
    virtual AdSize anchoredAdaptiveBannerSize(Orientation orientation, int width) const = 0;

    virtual void loadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                  LoadCompletion<InterstitialAd> done) = 0;
    virtual void loadRewarded(const std::string& adUnitId, const AdRequest& request,
                              LoadCompletion<RewardedAd> done) = 0;
    virtual void loadRewardedInterstitial(const std::string& adUnitId, const AdRequest& request,
                                          LoadCompletion<RewardedInterstitialAd> done) = 0;
    virtual void loadAppOpen(const std::string& adUnitId, const AdRequest& request,
                             LoadCompletion<AppOpenAd> done) = 0;

    /// The game's name for its latest interstitial offer ("level-fail"); empty for an unnamed
    /// one. A network that names its breaks uses it for the interstitial shown with it.
    void setPlacement(std::string name) { placement_ = std::move(name); }
    const std::string& placement() const { return placement_; }

private:
    std::string placement_;
};

} // namespace ads
