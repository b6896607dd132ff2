#pragma once
// Our own simulated ad network. It behaves like a real one: loads take time and may find no ad,
// notices come from the SDK's worker thread (through the main-thread queue), and a full-screen
// ad pauses the application while it is on screen. Every request, fill, show, impression,
// reward and close is written to the ads audit log, one line each (AdAuditLog.h).
//
// On screen: with `AdNetworkSettings::overlays` set (the engine's ScreenOverlays) the network
// puts every banner that is loaded and visible there, and the full-screen ad with its countdown.
// When the overlays are interactive (a window) the player closes a full-screen ad; a rewarded one
// may be closed early and then pays nothing. Otherwise (headless) the ad closes by itself after
// its duration and a rewarded one pays then.
// Read-only queries for tests and tools (main thread): bannersOnScreen(), fullScreenAd();
// closeFullScreenAd() closes the ad as the player would.

#include "platform/ads_sdk/AdNetwork.h"
#include "platform/engine/AppendFile.h"
#include "platform/engine/NoticeWorker.h"
#include "platform/engine/ui/ScreenOverlays.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace ads {

/// How the network treats one format.
struct FormatSettings {
    /// Share of loads that deliver an ad, 0 to 1; the rest fail with "No fill".
    double fillRate = 1;
    /// Seconds from a load request to its completion.
    double loadLatency = 0.5;
    /// Share of shows that fail to show (failure injection), 0 to 1.
    double showFailRate = 0;
    /// Seconds after its load during which a full-screen ad can be shown.
    double lifetime = 3600;
    /// Seconds a full-screen ad runs; a rewarded one pays when it runs to its end.
    double duration = 5;
};

struct AdNetworkSettings {
    double initializationLatency = 0.3;
    /// By AdFormat.
    std::array<FormatSettings, kFormatCount> formats{};
    /// Seeds the fill and show-failure draws, so that a run can be replayed.
    std::uint64_t seed = 1;
    /// Where banners and full-screen ads are shown; none: nowhere (full-screen ads close by
    /// themselves).
    engine::ScreenOverlays* overlays = nullptr;
    /// Seconds between the application's resume and the closed notice of a full-screen ad.
    double closeNoticeDelay = 0.05;
    /// Whether the device can reach the network now; unset: always. Without it every load fails
    /// with a network error, as on a phone in flight mode.
    std::function<bool()> networkReachable;
    /// Told true when a full-screen ad takes the screen and false when it gives it back, as the
    /// system pauses and resumes an application (the game wires it to the engine).
    std::function<void(bool paused)> applicationPause;
    /// The audit log ("ads.log"); empty: none.
    std::filesystem::path logFile;
    /// Told once when the audit log cannot be opened or written.
    engine::AppendFile::ProblemHandler onLogProblem;
    /// The screen in dp, in portrait; landscape swaps the two.
    int screenWidthDp = 360;
    int screenHeightDp = 800;
    /// The current orientation (smart banners take their size from it); landscape when unset.
    std::function<Orientation()> orientation;
};

/// What the network has done so far, per format where it says so (index by AdFormat).
struct AdNetworkStats {
    std::array<int, kFormatCount> requests{}, fills{}, noFills{}, networkErrors{}, shows{}, impressions{},
        closes{}, showFailures{}, destroys{};
    /// Rewarded views that ran to their end; each paid one reward.
    int completedRewardedViews = 0;
    /// Notices that ran on another thread than the main thread (should stay 0).
    int offMainThreadNotices = 0;
};

/// One load request, as the network received it.
struct RequestRecord {
    /// Counts every request from 0, so that a caller can find the ones after a point.
    int sequence = 0;
    AdFormat format = AdFormat::Banner;
    std::string adUnitId;
    AdRequest request;
    /// Seconds of the engine's unscaled clock.
    double time = 0;
};

/// A banner view as the network knows it.
struct BannerRecord {
    int id = 0;
    std::string adUnitId;
    /// Size in dp; width AdSize::FullWidth is the screen's full width.
    AdSize size;
    AdPosition position = AdPosition::Top;
    /// The last request it was loaded with.
    AdRequest request;
    bool loaded = false;
    bool visible = true;
    std::string label;
};

/// The full-screen ad on screen, from show() until its closed notice.
struct FullScreenRecord {
    int id = 0;
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    /// Until it has run its duration (0 once it has).
    double secondsLeft = 0;
    /// Its impression notice has been delivered.
    bool impressionRecorded = false;
    /// It has left the screen; its closed notice is on the way.
    bool dismissed = false;
    /// The game has destroyed it (it stays on screen until it closes).
    bool destroyed = false;
    std::string label;
};

class SimulatedAdNetwork : public AdNetwork {
public:
    /// Made on the main thread: notices are checked against it.
    SimulatedAdNetwork(engine::NoticeWorker& worker, AdNetworkSettings settings = {});
    ~SimulatedAdNetwork() override;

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

    // --- Window and tests -------------------------------------------------------------------
    /// Every banner view that has not been destroyed, oldest first.
    std::vector<BannerRecord> banners() const;
    /// The banners to draw: loaded, visible, not destroyed.
    std::vector<BannerRecord> bannersOnScreen() const;
    std::optional<FullScreenRecord> fullScreenAd() const;
    /// Closes the full-screen ad on screen (the close button); nothing when there is none. A
    /// rewarded ad pays when its duration has run.
    void closeFullScreenAd();

    /// Settings of a format; changes apply to later requests and shows.
    FormatSettings& format(AdFormat f) { return settings_.formats[static_cast<std::size_t>(f)]; }
    AdNetworkStats stats() const;
    /// The latest load requests (at most kKeptRequests), oldest first; the audit log and
    /// stats() keep the whole run.
    const std::deque<RequestRecord>& requests() const { return requests_; }
    /// Requests so far, including those requests() no longer keeps.
    int requestCount() const { return nextRequest_; }
    static constexpr std::size_t kKeptRequests = 512;

    // Internal, for the simulated ads and views.
    struct AdState;
    struct BannerState;
    bool canShow(const AdState& ad) const;
    void present(const std::shared_ptr<FullScreenAd>& ad, AdState& state, RewardHandler onReward);
    void loadBanner(const std::shared_ptr<BannerState>& banner, const AdRequest& request);
    /// Counts the first destroy() of an ad or a banner view.
    void destroyed(AdFormat format, bool& flag);
    /// Puts the banner on the overlays or takes it off, as its state says.
    void showOnScreen(const BannerState& banner);

private:
    template <class Ad>
    void load(AdFormat format, const std::string& adUnitId, const AdRequest& request,
              LoadCompletion<Ad> done);
    void record(AdFormat format, const std::string& adUnitId, const AdRequest& request, int id,
                const std::string& slot = {});
    /// Why a load for `adUnitId` finds no ad now, or none when it fills.
    std::optional<AdError> loadFailure(AdFormat format, const std::string& adUnitId);
    /// Counts and audits a failed load as its notice goes out.
    void countFailure(AdFormat format, const std::string& adUnitId, int id, const AdError& error);
    /// Runs `notice` on the main thread `delay` seconds from now, through the worker.
    void deliver(double delay, std::function<void()> notice);
    bool draw(double rate);
    void finishShowing(int id, bool ranToEnd);
    void audit(const char* event, AdFormat format, const std::string& unit, int id,
               const std::string& detail = {});
    double now() const { return worker_.now(); }

    struct Showing {
        std::shared_ptr<FullScreenAd> ad;
        std::shared_ptr<AdState> state;
        RewardHandler onReward;
        double shownAt = 0;
        double duration = 0;
        bool impressionRecorded = false;
        bool dismissed = false;
    };

    engine::NoticeWorker& worker_;
    AdNetworkSettings settings_;
    std::thread::id mainThread_;
    std::mt19937_64 random_;
    engine::AppendFile log_;
    bool initialized_ = false;
    int nextId_ = 1;
    AdNetworkStats stats_;
    std::atomic<int> offMainThread_{0};
    std::vector<std::weak_ptr<BannerState>> banners_;
    std::deque<RequestRecord> requests_;
    int nextRequest_ = 0;
    std::optional<Showing> showing_;
};

} // namespace ads
