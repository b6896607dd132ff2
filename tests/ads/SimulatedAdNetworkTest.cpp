// The simulated network on its own: timing and order of notices, the one-ad-on-screen rule,
// player-driven closes, seeded fills and the audit log.

#include "platform/ads_sdk/SimulatedAdNetwork.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using ads::AdFormat;

namespace {

// Each test calls make() first, since net is null until then. Pause calls and ad notices are
// written to the one events list, which is what lets a test check their order against each other.
class Network : public ::testing::Test {
protected:
    void make(ads::AdNetworkSettings s = {}) {
        // Replaces any pause handler in the settings passed in; the other settings are used as
        // given.
        s.applicationPause = [this](bool paused) { events.push_back(paused ? "pause" : "resume"); };
        auto n = std::make_unique<ads::SimulatedAdNetwork>(t->notices(), s);
        // The raw pointer is taken before ownership moves to the engine, which keeps the network
        // for the rest of the test.
        net = n.get();
        t->setAds(std::move(n));
    }
    // The callback writes to a local, so the load has to finish inside this function: 0.6 seconds
    // covers the half-second load. A failed load returns null.
    std::shared_ptr<ads::RewardedAd> loadRewarded() {
        std::shared_ptr<ads::RewardedAd> ad;
        net->loadRewarded("unit", {}, [&](auto a, auto) { ad = a; });
        t.driver.advance(0.6);
        return ad;
    }
    void listen(ads::FullScreenAd& ad) {
        ad.onAdImpressionRecorded = [this] { note("impression"); };
        ad.onAdFullScreenContentClosed = [this] { note("closed"); };
        ad.onAdFullScreenContentFailed = [this](const ads::AdError& e) { note("failed: " + e.message); };
    }
    void note(const std::string& e) { events.push_back(e); }
    double now() { return t->time().unscaledTime(); }

    testing_support::TestEngine t;
    ads::SimulatedAdNetwork* net = nullptr;
    std::vector<std::string> events;
};

TEST_F(Network, ARewardedViewPausesRecordsPaysResumesAndClosesInThatOrder) {
    make();
    auto ad = loadRewarded();
    ASSERT_TRUE(ad && ad->canShowAd());
    listen(*ad);
    const double shownAt = now();
    ad->show([this](const ads::Reward&) { note("reward"); });
    EXPECT_FALSE(ad->canShowAd()); // shown once only
    t.driver.frame();
    EXPECT_EQ(events, (std::vector<std::string>{"pause", "impression"}));
    t.driver.advance(4.9);
    // The expected value is worked out from the clock, because frames do not land on exactly 4.9
    // seconds. About 0.1 is left here, and the next 0.2 takes the ad past its 5-second end.
    EXPECT_NEAR(net->fullScreenAd()->secondsLeft, 5 - (now() - shownAt), 1e-9);
    t.driver.advance(0.2);
    // The reward comes before resume and closed, so code that tidies up on close can count on the
    // reward having been given already.
    EXPECT_EQ(events, (std::vector<std::string>{"pause", "impression", "reward", "resume", "closed"}));
    EXPECT_EQ(net->fullScreenAd(), std::nullopt);
    EXPECT_EQ(net->stats().completedRewardedViews, 1);
}

TEST_F(Network, OnlyOneFullScreenAdAtATimeAndADestroyedOneOnScreenStillCloses) {
    make();
    // Each call advances the clock by 0.6 seconds, so the second ad is requested after the first
    // has loaded.
    auto first = loadRewarded(), second = loadRewarded();
    listen(*first);
    listen(*second);
    first->show({});
    // Destroying an ad that is on screen does not take it down: it still blocks the second show
    // and still reports its close when its time is up.
    first->destroy();
    second->show({});
    t.driver.frame();
    EXPECT_EQ(events,
              (std::vector<std::string>{"pause", "impression", "failed: Another full-screen ad is showing"}));
    t.driver.advance(5.2);
    EXPECT_EQ(events.back(), "closed");
}

TEST_F(Network, OnInteractiveOverlaysThePlayerClosesAndTheRewardNeedsTheCountdown) {
    engine::ScreenOverlays overlays;
    // Interactive overlays leave the closing to the player. In the test after this one they are
    // left at their default, and ads close themselves.
    overlays.setInteractive(true);
    ads::AdNetworkSettings s;
    s.overlays = &overlays;
    make(s);
    int rewards = 0;
    auto watched = loadRewarded();
    watched->show([&](const ads::Reward&) { ++rewards; });
    // Twice the length of the ad: the time left stops at 0 and the ad remains, with no reward paid
    // or close reported by itself.
    t.driver.advance(10); // stays until closed
    ASSERT_NE(overlays.fullScreen(), nullptr);
    EXPECT_TRUE(overlays.fullScreen()->rewarded);
    // After 10 seconds this is still 5, so the overlay's countdown holds the full length and not
    // the seconds remaining.
    EXPECT_EQ(overlays.fullScreen()->countdown, 5);
    EXPECT_EQ(net->fullScreenAd()->secondsLeft, 0);
    overlays.closeFullScreen(now()); // the close button
    // The close button acts on the overlay; the network picks it up and sends its notices as
    // frames run.
    t.driver.advance(0.2);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(net->fullScreenAd(), std::nullopt);

    auto closedEarly = loadRewarded();
    closedEarly->show([&](const ads::Reward&) { ++rewards; });
    t.driver.advance(2);
    // Closed after 2 of 5 seconds, so no reward is due. The overlay goes at once, before any
    // further frame, while the reward count is read after frames have had the chance to deliver
    // one.
    net->closeFullScreenAd();
    EXPECT_EQ(overlays.fullScreen(), nullptr);
    t.driver.advance(0.2);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(net->fullScreenAd(), std::nullopt);
}

TEST_F(Network, LoadedVisibleBannersAreOnTheOverlaysAndHeadlessAdsCloseThemselves) {
    engine::ScreenOverlays overlays;
    ads::AdNetworkSettings s;
    s.overlays = &overlays;
    make(s);
    auto view = net->createBannerView("unit", ads::kSmartBannerSize, ads::AdPosition::BottomRight);
    view->loadAd({});
    // A banner takes its place on the overlays when its load arrives, not when it is requested.
    EXPECT_TRUE(overlays.banners().empty());
    t.driver.advance(0.6);
    ASSERT_EQ(overlays.banners().size(), 1u);
    const engine::BannerOverlay& b = overlays.banners().begin()->second;
    EXPECT_EQ(b.anchor, engine::OverlayAnchor::BottomRight);
    EXPECT_EQ(b.size.x, -1); // spans the screen
    view->hide();
    EXPECT_TRUE(overlays.banners().empty());
    view->show();
    EXPECT_EQ(overlays.banners().size(), 1u);
    // Releasing the last reference must remove the banner as destroy() would, or it would stay on
    // screen with nobody able to hide it.
    view.reset(); // dropped without destroy()
    EXPECT_TRUE(overlays.banners().empty());

    auto ad = loadRewarded();
    ad->show({});
    EXPECT_NE(overlays.fullScreen(), nullptr);
    t.driver.advance(5.2);
    EXPECT_EQ(overlays.fullScreen(), nullptr);
}

TEST_F(Network, BannersAppearWhenLoadedAndADestroyedViewSendsNothing) {
    make();
    auto view = net->createBannerView("unit", ads::kBannerSize, ads::AdPosition::Bottom);
    auto gone = net->createBannerView("unit", ads::kBannerSize, ads::AdPosition::Top);
    int notices = 0;
    // Both views share one counter, so a total of 1 shows that one of them stayed silent; the
    // position checked below tells which.
    view->onBannerAdLoaded = gone->onBannerAdLoaded = [&] { ++notices; };
    view->loadAd({});
    gone->loadAd({});
    // The request is already out when the view is destroyed, so its answer has to be dropped on
    // arrival.
    gone->destroy();
    EXPECT_TRUE(net->bannersOnScreen().empty());
    t.driver.advance(0.6);
    EXPECT_EQ(notices, 1);
    ASSERT_EQ(net->bannersOnScreen().size(), 1u);
    EXPECT_EQ(net->bannersOnScreen()[0].position, ads::AdPosition::Bottom);
    view->hide();
    EXPECT_TRUE(net->bannersOnScreen().empty());
}

TEST_F(Network, FillsAreDrawnFromTheSeedAndTheAuditLogHasOneLinePerEvent) {
    auto path = std::filesystem::path(::testing::TempDir()) / "ads-audit.log";
    // A file left from an earlier run could spoil the line count.
    std::filesystem::remove(path);
    // Each call builds its own engine and network, so the draws start afresh from the seed. The
    // result has one character per answer, 1 for an ad and 0 for none, and the callbacks finish
    // during the advance, while the string they write to still exists.
    auto fills = [&](std::uint64_t seed, const std::filesystem::path& log) {
        testing_support::TestEngine e;
        ads::AdNetworkSettings s;
        s.seed = seed;
        s.logFile = log;
        // At even odds the 32 answers make a long pattern: two unrelated runs would agree about
        // once in 2^32.
        s.formats[static_cast<int>(AdFormat::Interstitial)].fillRate = 0.5;
        ads::SimulatedAdNetwork n(e->notices(), s);
        std::string out;
        for (int i = 0; i < 32; ++i)
            n.loadInterstitial("unit", {}, [&](auto ad, auto) { out += ad ? '1' : '0'; });
        e.driver.advance(1);
        return out;
    };
    const std::string a = fills(7, path);
    // The second run writes no log, so this also shows that logging does not disturb the draws.
    EXPECT_EQ(a, fills(7, {}));
    EXPECT_NE(a, fills(8, {}));

    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // One start line, 32 requests and 32 outcomes. Requests fill indexes 1 to 32, so index 33 is
    // the first outcome, half a second in.
    ASSERT_EQ(lines.size(), 1u + 32u + 32u);
    EXPECT_EQ(lines[0], "0.000 start seed 7");
    EXPECT_EQ(lines[1], "0.000 request interstitial unit #1");
    EXPECT_EQ(lines[33].substr(0, 6), "0.500 ");
    std::filesystem::remove(path);
}

TEST_F(Network, WithoutTheNetworkEveryLoadFailsAsANetworkError) {
    bool reachable = false;
    ads::AdNetworkSettings s;
    // Asked through a callback so the test can change the answer while requests are under way.
    s.networkReachable = [&] { return reachable; };
    make(s);
    std::optional<ads::AdError> error;
    net->loadInterstitial("unit", {}, [&](auto, auto e) { error = e; });
    auto view = net->createBannerView("unit", ads::kBannerSize, ads::AdPosition::Top);
    int failed = 0;
    view->onBannerAdLoadFailed = [&](const ads::AdError&) { ++failed; };
    view->loadAd({});
    reachable = true; // the request went out without a network: it fails all the same
    t.driver.advance(0.6);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, "Network error");
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(net->bannersOnScreen().empty());
    EXPECT_EQ(net->stats().networkErrors[static_cast<int>(AdFormat::Interstitial)], 1);
    // A lost network has its own counter and must not be mistaken for a request the network
    // answered without an ad.
    EXPECT_EQ(net->stats().noFills[static_cast<int>(AdFormat::Interstitial)], 0);
}

TEST_F(Network, ALongSessionKeepsOnlyTheLatestRequests) {
    make();
    // The extra 7 keeps the total off a multiple of the limit, so trimming is checked at an uneven
    // point. With a limit of K the total is 3K + 7, and the oldest request kept has sequence 2K +
    // 7.
    const int total = static_cast<int>(ads::SimulatedAdNetwork::kKeptRequests) * 3 + 7;
    for (int i = 0; i < total; ++i)
        net->loadInterstitial("unit-" + std::to_string(i), {}, [](auto, auto) {});
    t.driver.advance(1);
    // The count and the statistics cover the whole session; the limit applies to the stored list
    // alone. Sequences start at 0, so the newest is total - 1.
    EXPECT_EQ(net->requestCount(), total);
    EXPECT_EQ(net->stats().requests[static_cast<int>(AdFormat::Interstitial)], total);
    ASSERT_EQ(net->requests().size(), ads::SimulatedAdNetwork::kKeptRequests);
    EXPECT_EQ(net->requests().back().sequence, total - 1);
    EXPECT_EQ(net->requests().back().adUnitId, "unit-" + std::to_string(total - 1));
    EXPECT_EQ(net->requests().front().sequence, total - static_cast<int>(net->requests().size()));
}

} // namespace
