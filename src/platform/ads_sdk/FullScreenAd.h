#pragma once
// Full-screen ads: interstitial, rewarded, rewarded interstitial and app-open.

#include "platform/ads_sdk/AdTypes.h"

#include <functional>

namespace ads {

/// Called when the player has earned the reward of a rewarded view.
using RewardHandler = std::function<void(const Reward&)>;

/// What every full-screen ad has. An ad is shown at most once; its notices arrive on the main
/// thread. A destroyed ad cannot be shown; one that is on screen when destroyed stays there
/// until it closes and still sends its notices.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;

    virtual AdFormat format() const = 0;
    /// Whether show() would put the ad on screen now (loaded, not expired, not shown, not
    /// destroyed).
    virtual bool canShowAd() const = 0;
    virtual void destroy() = 0;

    /// The ad has been seen: it is on screen.
    std::function<void()> onAdImpressionRecorded;
    /// The ad has left the screen and the game is in front again.
    std::function<void()> onAdFullScreenContentClosed;
    /// show() could not put the ad on screen.
    std::function<void(const AdError&)> onAdFullScreenContentFailed;

protected:
    /// Puts the ad on screen; `onReward` (possibly empty) runs when a reward is earned.
    virtual void present(RewardHandler onReward) = 0;
};

/// An interstitial ad.
class InterstitialAd : public FullScreenAd {
public:
    void show() { present({}); }
};

/// An app-open ad, shown when the player comes back to the game.
class AppOpenAd : public FullScreenAd {
public:
    void show() { present({}); }
};

/// A rewarded ad: the reward is earned by watching it to its end.
class RewardedAd : public FullScreenAd {
public:
    void show(RewardHandler onReward) { present(std::move(onReward)); }
};

/// A rewarded interstitial ad: like a rewarded ad, offered without the player asking.
class RewardedInterstitialAd : public FullScreenAd {
public:
    void show(RewardHandler onReward) { present(std::move(onReward)); }
};

} // namespace ads
