/*
 * Bridges the game's ad interface to the page's `parkingSdks` object: small JS shims carry calls
 * out, and `pageEvent` brings a break's progress back by break id. Each ad or banner object shares
 * a state struct with the network, which keeps weak references except while a full-screen ad is in
 * `showing_`. Interstitial and app-open loads succeed at once, while rewarded loads queue until
 * the current reward break makes an offer. Presenting an ad files it under a break id, and the
 * closing event removes it and reports a close or a failure. Consent is checked before ads are
 * requested or shown, and results reach the game through the main-thread queue.
 */
#include "platform/backend/web/PageAdNetwork.h"

#include "platform/ads_sdk/AdAuditLog.h"
#include "platform/engine/Engine.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace ads {

namespace {

// clang-format off
EM_JS(void, pageAdConfig, (int soundOn), { parkingSdks.adConfig(soundOn !== 0); });
// `UTF8ToString` makes JS strings during the call, so the C++ buffers need to live only until it
// returns.
EM_JS(void, pageAdBreak, (int id, const char* type, const char* name), {
    parkingSdks.adBreak(id, UTF8ToString(type), UTF8ToString(name));
});
EM_JS(int, pageShowReward, (int id), { return parkingSdks.showReward(id) ? 1 : 0; });
EM_JS(int, pageFirstStart, (), { return parkingSdks.firstStart() ? 1 : 0; });
EM_JS(void, pageBanner, (int id, const char* slot, const char* unit, int anchor, int width, int height, int shown,
                         int personalised), {
    parkingSdks.banner(id, UTF8ToString(slot), UTF8ToString(unit), anchor, width, height, shown !== 0,
                       personalised !== 0);
});
EM_JS(void, pageRemoveBanner, (int id), { parkingSdks.removeBanner(id); });
// Writes at most `size` bytes including the terminator, but returns the full UTF-8 length without
// it. The caller can therefore tell a truncated unit from a complete one.
EM_JS(int, pageAdUnit, (const char* format, char* out, int size), {
    const unit = parkingSdks.adUnit(UTF8ToString(format));
    stringToUTF8(unit, out, size);
    return lengthBytesUTF8(unit);
});
// clang-format on

constexpr std::array<const char*, 10> kStatuses = {"viewed", "dismissed",     "notReady",        "timeout",
                                                   "error",  "noAdPreloaded", "frequencyCapped", "ignored",
                                                   "other",  "invalid"};
// These are positions in `kStatuses`, so the two must change together: status 7 is "ignored", the
// eighth entry.
constexpr int kViewed = 0, kDismissed = 1, kIgnored = 7;
constexpr int kErrorNoConsent = 20, kErrorNotReady = 21, kErrorBreak = 22;
/// Seconds before a reward break that found no ad is asked again.
constexpr double kRewardRetry = 30;

// Maps a status outside the table, such as -1 or 10, to "other". The result is a string literal,
// so posted notices may use it later.
const char* statusName(int status) {
    return status >= 0 && status < static_cast<int>(kStatuses.size()) ? kStatuses[status] : "other";
}

// Both of these formats draw on the single reward break; the others get a break of their own when
// shown.
bool rewarded(AdFormat f) {
    return f == AdFormat::Rewarded || f == AdFormat::RewardedInterstitial;
}

/// The screen in dp, as the banner elements are sized: 540 dp on the canvas's short side.
std::array<int, 2> screenDp() {
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    // The floor of 1 prevents a division by zero while the canvas has no size. For example, a 1280
    // by 720 canvas has a short side of 720 and becomes 960 by 540 dp.
    double shortSide = std::max(1.0, std::min(w, h));
    return {static_cast<int>(std::lround(w * 540 / shortSide)),
            static_cast<int>(std::lround(h * 540 / shortSide))};
}

} // namespace

// State of one loaded ad, owned by its `PageAd`. The network refers to it through a raw pointer in
// `showing_`, next to a strong reference to the ad, and through weak pointers in `rewardAds_`.
struct PageAdNetwork::Ad {
    int id = 0;
    AdFormat format = AdFormat::Interstitial;
    std::string unit;
    // Set by the first attempt to present, even one that fails, so an ad can be tried only once.
    bool shown = false;
    bool destroyed = false;
    /// beforeAd has held the game and afterAd not yet let it go.
    bool holding = false;
    RewardHandler onReward;
};

// State of one banner, owned by its view; the network's list holds it weakly. It keeps what the
// game asked for, so the element can be placed again when consent changes.
struct PageAdNetwork::Banner {
    int id = 0;
    std::string unit, slot;
    AdSize size;
    AdPosition position = AdPosition::Top;
    // Until a load is accepted, show and hide only record the wish and nothing is sent to the
    // page.
    bool loaded = false;
    bool visible = true;
    // Final: once set, the banner can be neither loaded nor placed again.
    bool removed = false;
    std::weak_ptr<BannerView> view;
};

namespace {

template <class Base> class PageAd final : public Base {
public:
    PageAd(PageAdNetwork& network, std::shared_ptr<PageAdNetwork::Ad> state)
        : network_(network), state_(std::move(state)) {}
    // Set right after construction, because `present` must hand the network a shared pointer to
    // this ad. It is weak so that the ad does not keep itself alive.
    std::weak_ptr<PageAd> self;

    AdFormat format() const override { return state_->format; }
    bool canShowAd() const override { return network_.canShow(*state_); }
    // Only marks the state, which stops a later show and drops the ad from the rewarded ads still
    // waiting. A break already under way runs on to its closing event.
    void destroy() override { state_->destroyed = true; }

protected:
    void present(RewardHandler onReward) override {
        network_.present(self.lock(), *state_, std::move(onReward));
    }

private:
    PageAdNetwork& network_;
    std::shared_ptr<PageAdNetwork::Ad> state_;
};

class PageBannerView final : public BannerView {
public:
    PageBannerView(PageAdNetwork& network, std::shared_ptr<PageAdNetwork::Banner> state)
        : network_(network), state_(std::move(state)) {}
    // Dropping the last reference takes the element off the page; after an explicit destroy this
    // does nothing, because `removeBanner` acts once.
    ~PageBannerView() override { destroy(); }

    void loadAd(const AdRequest& request) override {
        if (!state_->removed)
            network_.loadBanner(*state_, request);
    }
    void show() override {
        state_->visible = true;
        network_.placeBanner(*state_);
    }
    void hide() override {
        state_->visible = false;
        network_.placeBanner(*state_);
    }
    void destroy() override { network_.removeBanner(*state_); }

private:
    PageAdNetwork& network_;
    std::shared_ptr<PageAdNetwork::Banner> state_;
};

} // namespace

PageAdNetwork::PageAdNetwork(engine::Engine& engine, PageAdSettings settings)
    : engine_(engine), settings_(std::move(settings)) {
    if (!settings_.logFile.empty() && log_.open(settings_.logFile, settings_.onLogProblem))
        log_.write(auditlog::line(0, "start page ad-break"));
    // The network lives as long as the page: the handler never outlives it.
    engine_.addEndOfFrameHandler([this] {
        // Compares the sound setting at the end of each frame, but only after a first
        // configuration has been sent. `configure` returns early when nothing changed, so the page
        // is not called every frame.
        if (configured_ && allowed())
            configure();
    });
}

PageAdNetwork::~PageAdNetwork() = default;

// Reads the consent afresh on each call instead of keeping a copy, so a withdrawal counts from the
// next check on.
bool PageAdNetwork::allowed() const {
    return engine_.consent().canRequestAds();
}

void PageAdNetwork::post(std::function<void()> notice) {
    engine_.mainThread().post(std::move(notice));
}

void PageAdNetwork::note(const std::string& line) {
    if (log_.isOpen())
        log_.write(auditlog::line(engine_.notices().now(), line));
}

void PageAdNetwork::audit(const char* event, AdFormat format, const std::string& unit, int id,
                          const std::string& detail) {
    note(auditlog::event(event, format, unit, id, detail));
}

bool PageAdNetwork::personalised() const {
    return !settings_.personalised || settings_.personalised();
}

std::string PageAdNetwork::requestDetail(const AdRequest& request, const std::string& slot) const {
    // The parts are joined by one space only when both exist: with a slot and no personalisation
    // the text is "slot=NAME npa=1", without a slot just "npa=1".
    std::string first = slot.empty() ? "" : "slot=" + slot;
    if (!personalised())
        first += first.empty() ? "npa=1" : " npa=1";
    return auditlog::requestDetail(request, first);
}

std::string PageAdNetwork::unitFor(AdFormat format, const std::string& gameUnit) const {
    char unit[256];
    int length = pageAdUnit(std::string(formatName(format)).c_str(), unit, sizeof unit);
    // A length of 255 still fits beside the terminator. From 256 on the text was cut, so the
    // game's unit is used, as it is for an empty answer.
    return length > 0 && length < static_cast<int>(sizeof unit) ? std::string(unit) : gameUnit;
}

void PageAdNetwork::initialize(std::function<void(const InitializationStatus&)> done) {
    // Without consent `done` is still posted, but `initialized_` stays false and the page is not
    // contacted.
    if (!allowed()) {
        post([done = std::move(done)] { done(InitializationStatus{}); });
        return;
    }
    initialized_ = true;
    note("initialized");
    configure();
    // The first visit starts with an ad, as an app-open ad would. It is no ad of the manager's
    // and says nothing of the application pausing, so the resume brings no app-open ad after it.
    if (pageFirstStart()) {
        // The id is stored before the break starts, because `pageEvent` recognises the start break
        // by comparing with it; this break has no entry in `showing_`.
        startBreak_ = nextId_++;
        startUnit_ = unitFor(AdFormat::AppOpen, "");
        audit("show", AdFormat::AppOpen, startUnit_, startBreak_, "break=start");
        startBreak(startBreak_, "start", "app-open");
    }
    // Completion is posted without waiting for the start break to end.
    post([done = std::move(done)] { done(InitializationStatus{}); });
}

void PageAdNetwork::configure() {
    // The game's sound setting is its master volume (the sliders of Settings): 0 is muted.
    bool soundOn = engine_.masterVolume() > 0;
    // The exchange makes the first call go through whatever the sound is; comparing alone would
    // skip it when sound is on, since `soundOn_` starts as true. Afterwards a volume change from
    // 0.5 to 0.8 sends nothing, while one from 0.5 to 0 sends the configuration again.
    if (std::exchange(configured_, true) && soundOn == soundOn_)
        return;
    soundOn_ = soundOn;
    pageAdConfig(soundOn);
    note(std::string("adConfig preloadAdBreaks=on sound=") + (soundOn ? "on" : "off"));
}

void PageAdNetwork::startBreak(int id, const char* type, const std::string& name) {
    // A consent given only after the start-up step (it failed, or said no first) starts the ad
    // manager's loads without its initialisation: the API is set up before its first break.
    configure();
    pageAdBreak(id, type, name.c_str());
}

// --- Banners ------------------------------------------------------------------------------------

AdSize PageAdNetwork::anchoredAdaptiveBannerSize(Orientation orientation, int width) const {
    auto [w, h] = screenDp();
    bool portrait = orientation == Orientation::Portrait;
    // The sides are ordered by the orientation asked for, not the current one, so a landscape
    // canvas can still answer for portrait.
    int screenWidth = portrait ? std::min(w, h) : std::max(w, h);
    int screenHeight = portrait ? std::max(w, h) : std::min(w, h);
    // As the simulated network: 15% of the screen's height, within 50 to 90 dp.
    int height = std::clamp(static_cast<int>(std::lround(screenHeight * 0.15)), 50, 90);
    // On a 960 by 540 dp screen, landscape gives 540 * 0.15 = 81 dp, while portrait gives 960 *
    // 0.15 = 144, cut to 90.
    return {width == AdSize::FullWidth ? screenWidth : width, height, AdSize::Kind::AnchoredAdaptive};
}

std::shared_ptr<BannerView> PageAdNetwork::createBannerView(const std::string& adUnitId, AdSize size,
                                                            AdPosition position) {
    if (size.kind == AdSize::Kind::Smart) {
        int screenHeight = screenDp()[1];
        // Resolved before the size is copied into the state and the slot name is built from it. A
        // screen 540 dp high gets 50, one 960 dp high gets 90.
        size.height = screenHeight <= 400 ? 32 : screenHeight <= 720 ? 50 : 90;
    }
    auto state = std::make_shared<Banner>();
    state->id = nextId_++;
    state->unit = unitFor(AdFormat::Banner, adUnitId);
    state->slot = auditlog::slotName(size, position);
    state->size = size;
    state->position = position;
    auto view = std::make_shared<PageBannerView>(*this, state);
    state->view = view;
    // Expired entries are dropped here, whenever a new banner is created, which keeps the list
    // from growing with banners long gone.
    std::erase_if(banners_, [](const std::weak_ptr<Banner>& b) { return b.expired(); });
    banners_.push_back(state);
    return view;
}

void PageAdNetwork::loadBanner(Banner& banner, const AdRequest& request) {
    // The notices hold the view weakly, so one still queued when the game drops its banner does
    // nothing.
    std::weak_ptr<BannerView> view = banner.view;
    if (!allowed()) {
        post([view] {
            if (auto v = view.lock(); v && v->onBannerAdLoadFailed)
                v->onBannerAdLoadFailed(AdError{kErrorNoConsent, "Ads are not allowed"});
        });
        return;
    }
    audit("request", AdFormat::Banner, banner.unit, banner.id, requestDetail(request, banner.slot));
    // The element is the banner: the publisher's ad tag fills it.
    banner.loaded = true;
    // This call returns early unless `loaded` is set, hence the order. The load is then reported
    // without an answer from the page about whether an ad filled the element.
    placeBanner(banner);
    audit("loaded", AdFormat::Banner, banner.unit, banner.id);
    post([view] {
        if (auto v = view.lock(); v && v->onBannerAdLoaded)
            v->onBannerAdLoaded();
    });
}

// Sends the banner's complete state each time, so the same call places, shows, hides or refreshes
// it. Visibility combines the game's wish with consent, and the wish itself survives a withdrawal.
void PageAdNetwork::placeBanner(const Banner& b) {
    if (b.removed || !b.loaded)
        return;
    pageBanner(b.id, b.slot.c_str(), b.unit.c_str(), static_cast<int>(b.position), b.size.width,
               b.size.height, b.visible && allowed(), personalised());
}

void PageAdNetwork::removeBanner(Banner& b) {
    if (b.removed)
        return;
    b.removed = true;
    pageRemoveBanner(b.id);
}

void PageAdNetwork::consentChanged() {
    note(allowed() ? "consent given" : "consent withdrawn: no more requests, banners hidden");
    for (auto& weak : banners_)
        if (auto b = weak.lock())
            placeBanner(*b);
}

// --- Full-screen ads ----------------------------------------------------------------------------

template <class Concrete, class Base>
void PageAdNetwork::load(AdFormat f, const std::string& adUnitId, const AdRequest& request,
                         LoadCompletion<Base> done) {
    int id = nextId_++;
    std::string unit = unitFor(f, adUnitId);
    if (!allowed()) {
        post([done = std::move(done)] { done(nullptr, AdError{kErrorNoConsent, "Ads are not allowed"}); });
        return;
    }
    audit("request", f, unit, id, requestDetail(request));
    // Builds the ad and posts its completion, either right now or when the reward offer arrives.
    // It moves `done` out, so it may run only once.
    auto make = [this, f, unit, id, done = std::move(done)]() mutable {
        auto state = std::make_shared<Ad>();
        state->id = id;
        state->format = f;
        state->unit = unit;
        // Recorded so that, when a reward break ends, the network knows whether unspent rewarded
        // ads still need another offer.
        if (rewarded(f))
            rewardAds_.push_back(state);
        auto ad = std::make_shared<Concrete>(*this, std::move(state));
        ad->self = ad;
        audit("loaded", f, unit, id);
        // The queued notice holds the ad strongly, so it lives at least until `done` has received
        // it.
        post([ad, done = std::move(done)] { done(ad, std::nullopt); });
    };
    // The ad-break API preloads on its own: a "next" break is ready at once, a reward break once
    // beforeReward offers an ad.
    if (!rewarded(f) || rewardOffered_) {
        make();
        return;
    }
    // The pointer argument is ignored; `make` creates the state itself once the offer comes.
    rewardLoads_.push_back({f, unit, [make = std::move(make)](std::shared_ptr<Ad>) mutable { make(); }});
    // If a reward break is already pending, its offer will complete this load too, so no second
    // one is started.
    if (!rewardBreak_)
        requestRewardBreak();
}

void PageAdNetwork::loadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                     LoadCompletion<InterstitialAd> done) {
    load<PageAd<InterstitialAd>, InterstitialAd>(AdFormat::Interstitial, adUnitId, request, std::move(done));
}

void PageAdNetwork::loadRewarded(const std::string& adUnitId, const AdRequest& request,
                                 LoadCompletion<RewardedAd> done) {
    load<PageAd<RewardedAd>, RewardedAd>(AdFormat::Rewarded, adUnitId, request, std::move(done));
}

void PageAdNetwork::loadRewardedInterstitial(const std::string& adUnitId, const AdRequest& request,
                                             LoadCompletion<RewardedInterstitialAd> done) {
    load<PageAd<RewardedInterstitialAd>, RewardedInterstitialAd>(AdFormat::RewardedInterstitial, adUnitId,
                                                                 request, std::move(done));
}

void PageAdNetwork::loadAppOpen(const std::string& adUnitId, const AdRequest& request,
                                LoadCompletion<AppOpenAd> done) {
    load<PageAd<AppOpenAd>, AppOpenAd>(AdFormat::AppOpen, adUnitId, request, std::move(done));
}

// Starts a fresh reward break under a new id with no offer yet. Callers first check that
// `rewardBreak_` is 0, since overwriting a live id would leave its events unmatched.
void PageAdNetwork::requestRewardBreak() {
    if (!allowed())
        return;
    rewardBreak_ = nextId_++;
    rewardOffered_ = false;
    // The break is named after the first waiting load; with none waiting, it is for ads already
    // loaded, and the rewarded format's name is used.
    AdFormat f = rewardLoads_.empty() ? AdFormat::Rewarded : rewardLoads_.front().format;
    startBreak(rewardBreak_, "reward", std::string(formatName(f)));
}

bool PageAdNetwork::canShow(const Ad& ad) const {
    if (ad.shown || ad.destroyed || !allowed())
        return false;
    // Loaded rewarded ads all share the current offer. Once one of them is in `showing_` under the
    // break's id, the others cannot show until a later break makes an offer.
    return !rewarded(ad.format) || (rewardOffered_ && !showing_.count(rewardBreak_));
}

void PageAdNetwork::present(std::shared_ptr<FullScreenAd> ad, Ad& state, RewardHandler onReward) {
    // An interstitial the game did not name is named after the screen it is leaving.
    bool interstitial = state.format == AdFormat::Interstitial;
    // The name falls back from the game's placement to the active scene, then to the format's name
    // if that is empty too.
    std::string name = interstitial ? (placement().empty() ? engine_.activeScene().name() : placement()) : "";
    if (name.empty())
        name = formatName(state.format);
    audit("show", state.format, state.unit, state.id, interstitial ? "placement=" + name : "");
    // Must be read before `shown` is set on the next line, because `canShow` refuses an ad already
    // marked as shown.
    bool ready = canShow(state);
    state.shown = true;
    if (ready) {
        state.onReward = std::move(onReward);
        if (rewarded(state.format)) {
            // Filed before the page is called, so an event that arrives during the call already
            // finds its ad. If the page refuses, the entry is taken out again and the failure path
            // below runs.
            showing_[rewardBreak_] = {ad, &state};
            ready = pageShowReward(rewardBreak_) != 0;
            if (!ready)
                showing_.erase(rewardBreak_);
        } else {
            // The break gets its own id, separate from the ad's: page events are matched by the
            // break id, while the audit lines of a shown ad carry the ad's id.
            int id = nextId_++;
            showing_[id] = {ad, &state};
            startBreak(id, "next", name);
        }
    }
    // Reached both when `canShow` refused and when the page would not show the reward ad. The ad
    // stays marked as shown, so the game has to load another.
    if (!ready) {
        audit("show-failed", state.format, state.unit, state.id, "not ready");
        std::weak_ptr<FullScreenAd> weak = ad;
        post([weak] {
            if (auto a = weak.lock(); a && a->onAdFullScreenContentFailed)
                a->onAdFullScreenContentFailed(AdError{kErrorNotReady, "The ad is not ready to be shown"});
        });
    }
}

void PageAdNetwork::pageEvent(int id, Event event, int status) {
    auto found = showing_.find(id);
    // Breaks without an ad in `showing_` are the reward break before its ad is presented and the
    // start break. Events with other ids are ignored.
    if (found == showing_.end()) {
        if (id == rewardBreak_)
            rewardBreakEvent(event, status);
        else if (id == startBreak_ && event == Event::BeforeAd)
            audit("impression", AdFormat::AppOpen, startUnit_, id);
        else if (id == startBreak_ && event == Event::AdBreakDone)
            audit(status == kViewed || status == kDismissed ? "close" : "show-failed", AdFormat::AppOpen,
                  startUnit_, id, statusName(status));
        return;
    }
    // This strong copy keeps the ad, and with it `state`, alive after the entry is erased below;
    // the audit calls that follow still read `state`.
    std::shared_ptr<FullScreenAd> ad = found->second.ad;
    Ad& state = *found->second.state;
    std::weak_ptr<FullScreenAd> weak = ad;
    switch (event) {
    case Event::BeforeAd:
        state.holding = true;
        audit("impression", state.format, state.unit, state.id);
        // As the system pauses an application under a full-screen ad (its sound is off already).
        engine_.notifyApplicationPause(true);
        post([weak] {
            if (auto a = weak.lock(); a && a->onAdImpressionRecorded)
                a->onAdImpressionRecorded();
        });
        break;
    case Event::AfterAd:
        // The exchange lets only one of afterAd and adBreakDone send the resume. A break that ends
        // without beforeAd sends none, as no pause was sent.
        if (std::exchange(state.holding, false))
            engine_.notifyApplicationPause(false);
        break;
    case Event::AdViewed:
        if (state.onReward) {
            audit("reward", state.format, state.unit, state.id);
            // Posts a copy of the handler rather than a weak reference to the ad, so the reward is
            // delivered even if the ad is gone by then.
            post([onReward = state.onReward] { onReward(Reward{"reward", 1}); });
        }
        break;
    case Event::AdBreakDone:
        if (std::exchange(state.holding, false))
            engine_.notifyApplicationPause(false);
        showing_.erase(found);
        // Viewed and dismissed both count as a normal close. Status 6, for instance, goes to the
        // other branch and reaches the game as a failure reading "frequencyCapped".
        if (status == kViewed || status == kDismissed) {
            audit("close", state.format, state.unit, state.id, statusName(status));
            post([weak] {
                if (auto a = weak.lock(); a && a->onAdFullScreenContentClosed)
                    a->onAdFullScreenContentClosed();
            });
        } else {
            audit("show-failed", state.format, state.unit, state.id, statusName(status));
            post([weak, status] {
                if (auto a = weak.lock(); a && a->onAdFullScreenContentFailed)
                    a->onAdFullScreenContentFailed(AdError{kErrorBreak, statusName(status)});
            });
        }
        // A shown reward ad used up the shared break, so its end must also reset the reward state
        // and, if needed, request the next one.
        if (id == rewardBreak_)
            rewardBreakEvent(event, status);
        break;
    case Event::AdDismissed: // the close says so
    case Event::BeforeReward:
        break;
    }
}

void PageAdNetwork::rewardBreakEvent(Event event, int status) {
    if (event == Event::BeforeReward) {
        rewardOffered_ = true;
        // The list is emptied before the loop runs, so the loads are completed from a separate
        // list. Each call builds its ad and posts the completion.
        for (RewardLoad& load : std::exchange(rewardLoads_, {}))
            load.done(nullptr);
        return;
    }
    if (event != Event::AdBreakDone)
        return;
    rewardBreak_ = 0;
    rewardOffered_ = false;
    // Leaves only ads that were loaded but neither shown nor destroyed. They lost their offer with
    // this break and cannot show until a new one comes.
    std::erase_if(rewardAds_, [](const std::weak_ptr<Ad>& a) {
        auto ad = a.lock();
        return !ad || ad->shown || ad->destroyed;
    });
    // Whoever still waits for an offer gets a new break: at once when the offer was only passed
    // over for another break, later when the page had no ad.
    if (rewardLoads_.empty() && rewardAds_.empty())
        return;
    // With an ad still waiting, status 7 (ignored) asks again through the queue, while status 5
    // (noAdPreloaded) waits `kRewardRetry` seconds.
    if (status == kIgnored || status == kViewed || status == kDismissed)
        post([this] {
            // A load may have started a reward break since this was posted; the check keeps to one
            // at a time.
            if (!rewardBreak_)
                requestRewardBreak();
        });
    else
        engine_.notices().scheduleAfter(kRewardRetry, [this] {
            // The same check matters more after the long wait, when a newer break may be pending
            // or on screen.
            if (!rewardBreak_)
                requestRewardBreak();
        });
}

} // namespace ads
