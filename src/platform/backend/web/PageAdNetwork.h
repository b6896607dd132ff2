#pragma once
// Ads from the page: full-screen formats through the HTML5 games ad-break API (adConfig and
// adBreak), banners as page elements over the canvas that the publisher's display ad tag fills.
// The interstitial is a "next" break, the app-open ad a "next" break on the return from the
// background (and a "start" break once, at the first visit's start), both rewarded formats
// "reward" breaks: ready while beforeReward offers an ad, shown by its showAdFn, paid on
// adViewed only. beforeAd holds the game and its sound (the page's frame loop stands still
// until afterAd), and tells the game as the system tells it of a full-screen ad; an adBreakDone
// other than viewed or dismissed is the failure to show. adConfig asks for preloading with the
// game's sound, "off" while its master volume is 0, and again whenever that changes. Nothing is
// asked of the page while the engine's consent SDK does not allow ads, and a withdrawal hides
// the banners. Every call is written to the ads audit log (AdAuditLog.h) as the simulated
// network writes its own.

#include "platform/ads_sdk/AdNetwork.h"
#include "platform/engine/AppendFile.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace ads {

struct PageAdSettings {
    std::filesystem::path logFile;
    engine::AppendFile::ProblemHandler onLogProblem;
    /// Whether ads may be personalised; unset: whenever they are allowed.
    std::function<bool()> personalised;
};

class PageAdNetwork : public AdNetwork {
public:
    /// adBreak's outcomes and adBreakDone's statuses, in the page's order (sdks.js).
    enum class Event { BeforeAd, AfterAd, BeforeReward, AdDismissed, AdViewed, AdBreakDone };

    PageAdNetwork(engine::Engine& engine, PageAdSettings settings);
    ~PageAdNetwork() override;

    void initialize(std::function<void(const InitializationStatus&)> done) override;
    bool initialized() const override { return initialized_; }
    std::shared_ptr<BannerView> createBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;
    AdSize anchoredAdaptiveBannerSize(Orientation orientation, int width) const override;
    void loadInterstitial(const std::string& adUnitId, const AdRequest& request,
                          LoadCompletion<InterstitialAd> done) override;
    void loadRewarded(const std::string& adUnitId, const AdRequest& request,
                      LoadCompletion<RewardedAd> done) override;
    void loadRewardedInterstitial(const std::string& adUnitId, const AdRequest& request,
                                  LoadCompletion<RewardedInterstitialAd> done) override;
    void loadAppOpen(const std::string& adUnitId, const AdRequest& request,
                     LoadCompletion<AppOpenAd> done) override;

    /// From the page: break `id` had `event` (with adBreakDone's status).
    void pageEvent(int id, Event event, int status);
    /// Consent changed: a withdrawal takes every banner off the page at once, a new consent
    /// brings back those the game shows.
    void consentChanged();

    // Internal, for the ads and views.
    struct Ad;
    struct Banner;
    bool allowed() const;
    bool canShow(const Ad& ad) const;
    void present(std::shared_ptr<FullScreenAd> ad, Ad& state, RewardHandler onReward);
    void loadBanner(Banner& banner, const AdRequest& request);
    void placeBanner(const Banner& banner);
    void removeBanner(Banner& banner);

private:
    template <class Concrete, class Base>
    void load(AdFormat format, const std::string& adUnitId, const AdRequest& request,
              LoadCompletion<Base> done);
    /// The page's unit for `format`, or the game's when the page names none.
    std::string unitFor(AdFormat format, const std::string& gameUnit) const;
    /// adConfig before the first break, and again when the game's sound goes off or on.
    void configure();
    /// A request's detail in the audit log, with "npa=1" where ads are not personalised.
    std::string requestDetail(const AdRequest& request, const std::string& slot = {}) const;
    bool personalised() const;
    void startBreak(int id, const char* type, const std::string& name);
    void requestRewardBreak();
    void rewardBreakEvent(Event event, int status);
    /// One line of the audit log, after the engine's unscaled time.
    void note(const std::string& line);
    void audit(const char* event, AdFormat format, const std::string& unit, int id,
               const std::string& detail = {});
    void post(std::function<void()> notice);

    engine::Engine& engine_;
    PageAdSettings settings_;
    engine::AppendFile log_;
    bool initialized_ = false;
    bool configured_ = false;
    bool soundOn_ = true; ///< as adConfig last said
    /// The first visit's start break, no ad of the manager's.
    int startBreak_ = 0;
    std::string startUnit_;
    int nextId_ = 1;
    /// Full-screen ads on screen (or asked to be), by break id.
    struct Showing {
        std::shared_ptr<FullScreenAd> ad;
        Ad* state; ///< the ad's, alive as long as the ad
    };
    std::map<int, Showing> showing_;
    std::vector<std::weak_ptr<Banner>> banners_;
    /// The one reward break the page may hold at a time, and what waits on its offer.
    struct RewardLoad {
        AdFormat format;
        std::string unit;
        std::function<void(std::shared_ptr<Ad>)> done;
    };
    int rewardBreak_ = 0;
    bool rewardOffered_ = false;
    std::vector<RewardLoad> rewardLoads_;
    std::vector<std::weak_ptr<Ad>> rewardAds_;
};

} // namespace ads
