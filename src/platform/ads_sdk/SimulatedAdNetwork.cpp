/*
 * Simulates an ad network: the settings and a seeded random source decide whether a load fills or
 * a show fails, and the outcome comes back later as a notice through deliver(). Ads and banner
 * views are thin handles that share a state record with the network and call back into it, so the
 * network must outlive them. A full-screen ad passes from load() to present() to finishShowing(),
 * and showing_ marks the one on screen until its close notice has run. Requests, their outcomes,
 * shows and closes are counted in stats_ and written to the audit log side by side.
 */
#include "platform/ads_sdk/SimulatedAdNetwork.h"

#include "platform/ads_sdk/AdAuditLog.h"
#include "platform/engine/Random.h"

#include <algorithm>
#include <cmath>

namespace ads {

namespace {
constexpr int kErrorInvalidUnit = 1;
constexpr int kErrorNetwork = 2;
constexpr int kErrorNoFill = 3;
constexpr int kErrorNotReady = 10;
constexpr int kErrorAnotherAdShowing = 11;
constexpr int kErrorInjected = 12;

std::size_t at(AdFormat f) {
    return static_cast<std::size_t>(f);
}
} // namespace

// What the network knows of one loaded full-screen ad. It is made only when a load succeeds, and
// it belongs to the ad object; the network reaches it through showing_ while the ad is on screen.
struct SimulatedAdNetwork::AdState {
    int id = 0;
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    double loadedAt = 0;
    bool shown = false;
    bool destroyed = false;
};

struct SimulatedAdNetwork::BannerState {
    BannerRecord record;
    bool destroyed = false;
    /// Raised by every load, so that only the newest load's notice counts.
    int loadGeneration = 0;
    // Weak because the view owns this state: a strong pointer back would keep both alive for good.
    std::weak_ptr<BannerView> view;
};

namespace {

/// One simulated full-screen ad of any of the four kinds.
template <class Base> class SimAd final : public Base {
public:
    SimAd(SimulatedAdNetwork& network, std::shared_ptr<SimulatedAdNetwork::AdState> state)
        : network_(network), state_(std::move(state)) {}
    // Set by load() right after construction. present() needs a shared pointer to keep the ad
    // alive on screen, and a strong one here would make the ad own itself.
    std::weak_ptr<SimAd> self;

    AdFormat format() const override { return state_->format; }
    bool canShowAd() const override { return network_.canShow(*state_); }
    // Only raises the flag and counts it. An ad already on screen stays in showing_ and still
    // closes in the usual way.
    void destroy() override { network_.destroyed(state_->format, state_->destroyed); }

protected:
    void present(RewardHandler onReward) override {
        network_.present(self.lock(), *state_, std::move(onReward));
    }

private:
    SimulatedAdNetwork& network_;
    std::shared_ptr<SimulatedAdNetwork::AdState> state_;
};

class SimBannerView final : public BannerView {
public:
    SimBannerView(SimulatedAdNetwork& network, std::shared_ptr<SimulatedAdNetwork::BannerState> state)
        : network_(network), state_(std::move(state)) {}

    void loadAd(const AdRequest& request) override {
        if (!state_->destroyed)
            network_.loadBanner(state_, request);
    }
    // The network outlives every view it made (the engine destroys its scenes first).
    ~SimBannerView() override { destroy(); }

    // Records the wish even before a banner has loaded; showOnScreen() draws it only once both
    // `loaded` and `visible` hold.
    void show() override {
        state_->record.visible = true;
        network_.showOnScreen(*state_);
    }
    void hide() override {
        state_->record.visible = false;
        network_.showOnScreen(*state_);
    }
    // May run twice, by hand and again from the destructor; destroyed() counts only the first
    // call.
    void destroy() override {
        network_.destroyed(AdFormat::Banner, state_->destroyed);
        state_->record.loaded = false;
        network_.showOnScreen(*state_);
    }

private:
    SimulatedAdNetwork& network_;
    std::shared_ptr<SimulatedAdNetwork::BannerState> state_;
};

} // namespace

// Must run on the main thread: the constructing thread is the one deliver() later compares with.
SimulatedAdNetwork::SimulatedAdNetwork(engine::NoticeWorker& worker, AdNetworkSettings settings)
    : worker_(worker), settings_(std::move(settings)), mainThread_(std::this_thread::get_id()),
      random_(settings_.seed) {
    if (!settings_.logFile.empty() && log_.open(settings_.logFile, settings_.onLogProblem))
        log_.write(auditlog::line(0, "start seed " + std::to_string(settings_.seed)));
}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

// Notices pass through here even with a delay of 0. One that runs on another thread is counted but
// still runs.
void SimulatedAdNetwork::deliver(double delay, std::function<void()> notice) {
    worker_.scheduleAfter(delay, [this, notice = std::move(notice)] {
        if (std::this_thread::get_id() != mainThread_)
            ++offMainThread_;
        notice();
    });
}

// Takes a number from the shared random source, so a seed repeats its outcomes only while the
// calls that draw come in the same order.
bool SimulatedAdNetwork::draw(double rate) {
    return engine::uniformUnit(random_) < rate;
}

void SimulatedAdNetwork::audit(const char* event, AdFormat format, const std::string& unit, int id,
                               const std::string& detail) {
    if (log_.isOpen())
        log_.write(auditlog::line(now(), auditlog::event(event, format, unit, id, detail)));
}

// The off-thread count is kept apart from stats_ because deliver() may raise it on another thread;
// it is merged into the copy here.
AdNetworkStats SimulatedAdNetwork::stats() const {
    AdNetworkStats s = stats_;
    s.offMainThreadNotices = offMainThread_.load();
    return s;
}

void SimulatedAdNetwork::initialize(std::function<void(const InitializationStatus&)> done) {
    deliver(settings_.initializationLatency, [this, done = std::move(done)] {
        // Set before `done` runs, so the callback already finds the network started. The loads
        // below do not check this flag.
        initialized_ = true;
        if (log_.isOpen())
            log_.write(auditlog::line(now(), "initialized"));
        done(InitializationStatus{});
    });
}

// --- Banners ------------------------------------------------------------------------------------

AdSize SimulatedAdNetwork::anchoredAdaptiveBannerSize(Orientation orientation, int width) const {
    // The settings give the screen as held in portrait, so landscape swaps the two sides. For 360
    // by 800 dp, portrait gives 360 wide and 90 high (15% is 120, capped), landscape 800 wide and
    // 54 high.
    bool portrait = orientation == Orientation::Portrait;
    int screenWidth = portrait ? settings_.screenWidthDp : settings_.screenHeightDp;
    int screenHeight = portrait ? settings_.screenHeightDp : settings_.screenWidthDp;
    // Never more than 15% of the screen's height or 90 dp, never less than 50 dp.
    int height = std::clamp(static_cast<int>(std::lround(screenHeight * 0.15)), 50, 90);
    return {width == AdSize::FullWidth ? screenWidth : width, height, AdSize::Kind::AnchoredAdaptive};
}

std::shared_ptr<BannerView> SimulatedAdNetwork::createBannerView(const std::string& adUnitId, AdSize size,
                                                                 AdPosition position) {
    if (size.kind == AdSize::Kind::Smart) {
        // With no orientation callback the screen counts as landscape. For 360 by 800 dp that
        // makes the height 32, while portrait gives 90. The height is fixed here, so a later
        // rotation does not change it.
        bool portrait = settings_.orientation && settings_.orientation() == Orientation::Portrait;
        int screenHeight = portrait ? settings_.screenHeightDp : settings_.screenWidthDp;
        size.height = screenHeight <= 400 ? 32 : screenHeight <= 720 ? 50 : 90;
    }
    auto state = std::make_shared<BannerState>();
    state->record.id = nextId_++;
    state->record.adUnitId = adUnitId;
    state->record.size = size;
    state->record.position = position;
    state->record.label = "Ad " + adUnitId;
    auto view = std::make_shared<SimBannerView>(*this, state);
    state->view = view;
    // Drops the entries of views that are gone, so the list does not grow with each banner ever
    // made.
    std::erase_if(banners_, [](const std::weak_ptr<BannerState>& b) { return b.expired(); });
    banners_.push_back(state);
    return view;
}

void SimulatedAdNetwork::loadBanner(const std::shared_ptr<BannerState>& banner, const AdRequest& request) {
    BannerRecord& r = banner->record;
    r.request = request;
    record(AdFormat::Banner, r.adUnitId, request, r.id, "slot=" + auditlog::slotName(r.size, r.position));
    // The outcome is settled at the request, not when the notice runs: losing the connection
    // during the latency changes nothing, and random draws follow the order of requests.
    std::optional<AdError> failure = loadFailure(AdFormat::Banner, r.adUnitId);
    // If a second load raises this to 2 before the first notice runs, that notice still carries 1
    // and returns, counted neither as a fill nor as a failure.
    int generation = ++banner->loadGeneration;
    // Weak, so that a pending load does not keep a dropped banner alive.
    std::weak_ptr<BannerState> weak = banner;
    deliver(format(AdFormat::Banner).loadLatency, [this, weak, failure, generation] {
        auto b = weak.lock();
        auto view = b ? b->view.lock() : nullptr;
        if (!b || !view || b->destroyed || b->loadGeneration != generation)
            return;
        // A failed reload also clears an earlier banner, which showOnScreen() then takes off the
        // screen.
        b->record.loaded = !failure;
        showOnScreen(*b);
        if (!failure) {
            ++stats_.fills[at(AdFormat::Banner)];
            audit("loaded", AdFormat::Banner, b->record.adUnitId, b->record.id);
            // The handler is copied before the call, so it may replace or clear itself on the view
            // while it runs.
            if (auto handler = view->onBannerAdLoaded)
                handler();
        } else {
            countFailure(AdFormat::Banner, b->record.adUnitId, b->record.id, *failure);
            if (auto handler = view->onBannerAdLoadFailed)
                handler(*failure);
        }
    });
}

// Brings the overlay in line with the banner's state; call it after any change to `destroyed`,
// `loaded` or `visible`.
void SimulatedAdNetwork::showOnScreen(const BannerState& banner) {
    if (!settings_.overlays)
        return;
    const BannerRecord& r = banner.record;
    // Keyed by id, not by unit, so two banners of one unit stay separate.
    const std::string key = "banner #" + std::to_string(r.id);
    if (banner.destroyed || !r.loaded || !r.visible) {
        settings_.overlays->hideBanner(key);
        return;
    }
    engine::BannerOverlay overlay;
    overlay.label = r.label;
    overlay.size = {static_cast<float>(r.size.width), static_cast<float>(r.size.height)};
    using A = engine::OverlayAnchor;
    // Indexed by the enum's value: BottomLeft is 4 and picks the fifth entry. A new AdPosition
    // needs its anchor at the same index, or the lookup reads the wrong entry or past the end.
    constexpr A anchors[] = {A::Top,        A::Bottom,      A::TopLeft, A::TopRight,
                             A::BottomLeft, A::BottomRight, A::Center};
    overlay.anchor = anchors[static_cast<std::size_t>(r.position)]; // in AdPosition's order
    settings_.overlays->showBanner(key, overlay);
}

std::vector<BannerRecord> SimulatedAdNetwork::banners() const {
    std::vector<BannerRecord> out;
    for (auto& weak : banners_)
        if (auto b = weak.lock(); b && !b->destroyed && !b->view.expired())
            out.push_back(b->record);
    return out;
}

std::vector<BannerRecord> SimulatedAdNetwork::bannersOnScreen() const {
    auto all = banners();
    std::erase_if(all, [](const BannerRecord& b) { return !b.loaded || !b.visible; });
    return all;
}

void SimulatedAdNetwork::record(AdFormat f, const std::string& adUnitId, const AdRequest& request, int id,
                                const std::string& slot) {
    ++stats_.requests[at(f)];
    // A long session makes requests without end: keep the latest only.
    if (requests_.size() == kKeptRequests)
        requests_.pop_front();
    // The number keeps rising after old entries are dropped, so it still tells requests apart when
    // the list stays at its full length.
    requests_.push_back({nextRequest_++, f, adUnitId, request, now()});
    audit("request", f, adUnitId, id, auditlog::requestDetail(request, slot));
}

// The order matters: an unreachable network or an empty unit returns before the draw and so uses
// up no random number. Without a reachability callback the network counts as reachable.
std::optional<AdError> SimulatedAdNetwork::loadFailure(AdFormat f, const std::string& adUnitId) {
    if (settings_.networkReachable && !settings_.networkReachable())
        return AdError{kErrorNetwork, "Network error"};
    if (adUnitId.empty())
        return AdError{kErrorInvalidUnit, "Invalid ad unit"};
    if (!draw(format(f).fillRate))
        return AdError{kErrorNoFill, "No fill"};
    return std::nullopt;
}

void SimulatedAdNetwork::countFailure(AdFormat f, const std::string& adUnitId, int id, const AdError& error) {
    if (error.code == kErrorNetwork) {
        ++stats_.networkErrors[at(f)];
        audit("network-error", f, adUnitId, id);
        return;
    }
    // An invalid unit ends up here as well, so noFills holds every load failure other than a
    // network error.
    ++stats_.noFills[at(f)];
    audit("no-fill", f, adUnitId, id);
}

void SimulatedAdNetwork::destroyed(AdFormat f, bool& flag) {
    if (!flag)
        ++stats_.destroys[at(f)];
    flag = true;
}

// --- Full-screen ads ----------------------------------------------------------------------------

template <class Ad>
void SimulatedAdNetwork::load(AdFormat f, const std::string& adUnitId, const AdRequest& request,
                              LoadCompletion<Ad> done) {
    // Taken at the request from the counter banners also use, so the request's log line and its
    // outcome's carry the same id.
    int id = nextId_++;
    record(f, adUnitId, request, id);
    std::optional<AdError> failure = loadFailure(f, adUnitId);
    deliver(format(f).loadLatency, [this, f, id, adUnitId, failure, done = std::move(done)] {
        if (failure) {
            countFailure(f, adUnitId, id, *failure);
            done(nullptr, failure);
            return;
        }
        auto state = std::make_shared<AdState>();
        state->id = id;
        state->format = f;
        state->adUnitId = adUnitId;
        // The lifetime starts when the ad is delivered, so the load's latency does not shorten it.
        state->loadedAt = now();
        auto ad = std::make_shared<SimAd<Ad>>(*this, std::move(state));
        ad->self = ad;
        ++stats_.fills[at(f)];
        audit("loaded", f, adUnitId, id);
        // The network keeps no reference of its own: unless `done` stores the ad, it is gone when
        // this notice ends.
        done(ad, std::nullopt);
    });
}

void SimulatedAdNetwork::loadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                          LoadCompletion<InterstitialAd> done) {
    load<InterstitialAd>(AdFormat::Interstitial, adUnitId, request, std::move(done));
}

void SimulatedAdNetwork::loadRewarded(const std::string& adUnitId, const AdRequest& request,
                                      LoadCompletion<RewardedAd> done) {
    load<RewardedAd>(AdFormat::Rewarded, adUnitId, request, std::move(done));
}

void SimulatedAdNetwork::loadRewardedInterstitial(const std::string& adUnitId, const AdRequest& request,
                                                  LoadCompletion<RewardedInterstitialAd> done) {
    load<RewardedInterstitialAd>(AdFormat::RewardedInterstitial, adUnitId, request, std::move(done));
}

void SimulatedAdNetwork::loadAppOpen(const std::string& adUnitId, const AdRequest& request,
                                     LoadCompletion<AppOpenAd> done) {
    load<AppOpenAd>(AdFormat::AppOpen, adUnitId, request, std::move(done));
}

bool SimulatedAdNetwork::canShow(const AdState& ad) const {
    // The limit itself is already too late: loaded at 100 with a lifetime of 3600, an ad can be
    // shown until just before 3700. An ad already on screen is not considered here; present()
    // checks that first.
    return !ad.shown && !ad.destroyed && now() - ad.loadedAt < settings_.formats[at(ad.format)].lifetime;
}

void SimulatedAdNetwork::present(const std::shared_ptr<FullScreenAd>& ad, AdState& state,
                                 RewardHandler onReward) {
    const AdFormat f = state.format;
    // Counts attempts, including those that fail below.
    ++stats_.shows[at(f)];
    audit("show", f, state.adUnitId, state.id,
          f == AdFormat::Interstitial && !placement().empty() ? "placement=" + placement() : "");
    std::optional<AdError> error;
    if (showing_)
        error = AdError{kErrorAnotherAdShowing, "Another full-screen ad is showing"};
    else if (!canShow(state))
        error = AdError{kErrorNotReady, "The ad is not ready to be shown"};
    else if (draw(format(f).showFailRate))
        error = AdError{kErrorInjected, "The ad failed to show"};
    // `shown` is still false on this path, so an ad that failed to show may be tried again while
    // its lifetime lasts. The failure is counted and logged even if the ad is gone by then.
    if (error) {
        std::weak_ptr<FullScreenAd> weak = ad;
        deliver(0, [this, weak, f, unit = state.adUnitId, id = state.id, error = *error] {
            ++stats_.showFailures[at(f)];
            audit("show-failed", f, unit, id, error.message);
            if (auto a = weak.lock())
                if (auto handler = a->onAdFullScreenContentFailed)
                    handler(error);
        });
        return;
    }
    state.shown = true;
    const int id = state.id;
    // The network holds the state as long as the ad is on screen, destroyed or not.
    std::shared_ptr<AdState> held(ad, &state);
    // `held` points at the state but shares the ad's ownership, so the game may drop its own
    // pointer while the ad is on screen.
    showing_ = Showing{ad, held, std::move(onReward), now(), format(f).duration, false, false};
    deliver(0, [this, id] {
        // Sent before the check below, so that it pairs with the resume that finishShowing()
        // queues.
        if (settings_.applicationPause)
            settings_.applicationPause(true);
        if (!showing_ || showing_->state->id != id)
            return;
        showing_->impressionRecorded = true;
        ++stats_.impressions[at(showing_->state->format)];
        audit("impression", showing_->state->format, showing_->state->adUnitId, id);
        if (auto handler = showing_->ad->onAdImpressionRecorded)
            handler();
    });
    const bool rewarded = f == AdFormat::Rewarded || f == AdFormat::RewardedInterstitial;
    if (settings_.overlays) {
        engine::FullScreenOverlay overlay;
        overlay.label = std::string(formatName(f)) + " ad " + state.adUnitId;
        overlay.rewarded = rewarded;
        overlay.shownAt = now();
        overlay.countdown = showing_->duration;
        // Closing a rewarded ad early reaches finishShowing() with `completed` false, which earns
        // no reward.
        overlay.closableEarly = rewarded;
        // Carries the id, so a late close from an older overlay cannot end a newer ad.
        overlay.onClose = [this, id](bool completed) { finishShowing(id, completed); };
        settings_.overlays->showFullScreen(std::move(overlay));
    }
    // With no interactive overlay nobody can press close, so a timer ends the ad as fully viewed.
    if (!settings_.overlays || !settings_.overlays->interactive())
        deliver(showing_->duration, [this, id] { finishShowing(id, true); });
}

void SimulatedAdNetwork::closeFullScreenAd() {
    if (!showing_ || showing_->dismissed)
        return;
    // Shown at 10 for 30 seconds, an ad closed at 25 counts as dismissed, at 40 as viewed.
    finishShowing(showing_->state->id, now() >= showing_->shownAt + showing_->duration);
}

// Ends a showing in two steps: the overlay goes at once, while showing_ stays until the close
// notice. A second call for the same ad, from the timer or a button, returns at the first check.
void SimulatedAdNetwork::finishShowing(int id, bool ranToEnd) {
    if (!showing_ || showing_->state->id != id || showing_->dismissed)
        return;
    Showing& s = *showing_;
    s.dismissed = true;
    if (settings_.overlays)
        settings_.overlays->clearFullScreen();
    const AdFormat f = s.state->format;
    if (ranToEnd && s.onReward && (f == AdFormat::Rewarded || f == AdFormat::RewardedInterstitial)) {
        ++stats_.completedRewardedViews;
        // Copies what it needs, since showing_ may be empty when this runs. It is queued ahead of
        // the close notice.
        deliver(0, [this, f, unit = s.state->adUnitId, id, onReward = s.onReward] {
            audit("reward", f, unit, id);
            onReward(Reward{"coins", 1});
        });
    }
    deliver(0, [this] {
        if (settings_.applicationPause)
            settings_.applicationPause(false);
    });
    // Until this runs showing_ is still set, so another ad's present() fails with
    // kErrorAnotherAdShowing.
    deliver(settings_.closeNoticeDelay, [this, id, ranToEnd] {
        if (!showing_ || showing_->state->id != id)
            return;
        // Moved out and reset before the handler runs, so the handler can show the next ad
        // straight away; `closed` keeps this ad alive meanwhile.
        Showing closed = std::move(*showing_);
        showing_.reset();
        ++stats_.closes[at(closed.state->format)];
        audit("close", closed.state->format, closed.state->adUnitId, id, ranToEnd ? "viewed" : "dismissed");
        if (auto handler = closed.ad->onAdFullScreenContentClosed)
            handler();
    });
}

std::optional<FullScreenRecord> SimulatedAdNetwork::fullScreenAd() const {
    // Between dismissal and the close notice a record is still returned, with `dismissed` set.
    if (!showing_)
        return std::nullopt;
    const Showing& s = *showing_;
    FullScreenRecord r;
    r.id = s.state->id;
    r.format = s.state->format;
    r.adUnitId = s.state->adUnitId;
    // Stops at 0, since an interactive overlay may leave the ad up after its duration has passed.
    r.secondsLeft = std::max(0.0, s.shownAt + s.duration - now());
    r.impressionRecorded = s.impressionRecorded;
    r.dismissed = s.dismissed;
    r.destroyed = s.state->destroyed;
    r.label = std::string(formatName(r.format)) + " ad " + r.adUnitId;
    return r;
}

} // namespace ads
