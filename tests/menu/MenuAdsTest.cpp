// Advertising in the menu, seen from the simulated ad network: one interstitial per forward move,
// the banners of each screen, and the rewarded offers.

#include "MenuFixture.h"
#include "core/PrefKeys.h"
#include "platform/ads_sdk/AdTypes.h"
#include "platform/engine/Engine.h"
#include "scenes/Scenes.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace menu_tests;
using ads::AdFormat;

namespace {

// Runs the menu against a simulated ad network and compares the network's own counters with what
// the menu shows and pays. Ads are cut to one or two seconds here, so that a shown ad ends within
// the settling time the tests allow after a press. Most tests follow one pattern: reach a screen,
// note a count, press a button, run the clock to the expected frame and compare. Counters run from
// boot, so a test either subtracts an earlier reading or expects an absolute total.
testing_support::GameFixtureSettings quickAds() {
    testing_support::GameFixtureSettings s;
    s.ads.formats[static_cast<std::size_t>(AdFormat::Interstitial)].duration = 1;
    s.ads.formats[static_cast<std::size_t>(AdFormat::Rewarded)].duration = 2;
    s.ads.formats[static_cast<std::size_t>(AdFormat::RewardedInterstitial)].duration = 2;
    return s;
}

// Adds the short ads and the counters to the menu fixture. `before` still runs ahead of the boot
// scene, and the constructor returns after the menu's first frame, with no button pressed yet.
struct AdsMenu : MenuFixture {
    explicit AdsMenu(const std::function<void(engine::Engine&)>& before = {})
        : MenuFixture(before, quickAds()) {
        openMenu();
    }
    int shown(AdFormat f) { return ads->stats().shows[static_cast<std::size_t>(f)]; }
    int interstitials() { return shown(AdFormat::Interstitial); }
    // The two rewarded formats are summed, so a test does not depend on which of them served the
    // offer.
    int rewardedShows() { return shown(AdFormat::Rewarded) + shown(AdFormat::RewardedInterstitial); }
    /// Positions of the banners on screen, sorted.
    std::vector<std::string> banners() {
        std::vector<std::string> out;
        for (const ads::BannerRecord& b : ads->bannersOnScreen())
            out.emplace_back(ads::positionName(b.position));
        // The order in which banners came up must not matter, so the lists compared with this one
        // are written alphabetically, "bottom-left" before "top-left".
        std::sort(out.begin(), out.end());
        return out;
    }
};

struct ForwardMove {
    const char* name;
    std::vector<std::string> route; // presses from the start panel, each settled
    std::string press;
    double interstitialAt; // from the press
    std::string givesWay;  // the panel the interstitial replaces
    std::string placement; // the name it is offered with
};

TEST(MenuAds, EveryForwardMoveOffersExactlyOneInterstitialAsTheLoadingAdsPanelGivesWay) {
    const std::vector<std::string> menu = {"StartPanel/StartButton",
                                           "MainMenuPanel/IntroButtons/ContinueButton"};
    // Takes the route by value, so the shorter route stays as it was and can be extended again for
    // another row.
    auto plus = [](std::vector<std::string> r, const std::string& p) {
        r.push_back(p);
        return r;
    };
    const std::vector<std::string> garage = plus(menu, "MainMenuPanel/PlayButton");
    const std::vector<std::string> modes = plus(garage, "GaragePanel/SelectButton");
    // Times are written as the sum of the move's waits. For the garage the first wait is 0.9 s,
    // the black cover lasts 0.55 s and the loading-ads panel 1.5 s, so the interstitial is due at
    // 2.95 s. Menu entry has no first wait and is due at 2.05 s.
    for (const ForwardMove& m : std::vector<ForwardMove>{
             {"menu entry",
              {},
              "MainMenuPanel/IntroButtons/ContinueButton",
              0.55 + 1.5,
              "LoadAdsPanel",
              "menu-start"},
             {"garage", menu, "MainMenuPanel/PlayButton", 0.9 + 0.55 + 1.5, "LoadAdsPanel", "menu-garage"},
             {"settings back", plus(menu, "MainMenuPanel/SettingButton"), "SettingPanel/BackButton",
              0.7 + 2.05, "LoadAdsPanel", "settings-menu"},
             {"exit no", plus(menu, "MainMenuPanel/ExitButton"), "ExitPanel/NoButton", 0.6 + 2.05,
              "LoadAdsPanel", "exit-menu"},
             {"modes", garage, "GaragePanel/SelectButton", 0.75 + 2.05, "LoadAdsPanel", "garage-mode"},
             {"driving school", modes, "ModeSelectionPanel/DrivingSchoolButton", 1.0 + 2.05, "LoadAdsPanel",
              "mode-driving-school"},
             {"car parking", modes, "ModeSelectionPanel/CarParkingButton", 1.0 + 2.05, "LoadAdsPanel",
              "mode-car-parking"},
             {"level", plus(modes, "ModeSelectionPanel/CarParkingButton"), "Mode2Panel/Level1", 1.5,
              "LoadAdsPanel", "menu-level-load"},
             {"zig-zag", modes, "ModeSelectionPanel/ZigZagButton", 0.5, "LoadingPanel/ZigZagLoading",
              "menu-zigzag"},
         }) {
        SCOPED_TRACE(m.name);
        // With the key at 1 the menu opens straight on the intro, which the menu-entry row needs
        // because its route is empty; the other rows begin by pressing the start panel's button.
        AdsMenu g([&](engine::Engine& e) { e.prefs().setInt(keys::startpanel, m.route.empty() ? 1 : 0); });
        if (m.route.empty())
            g.driver.advance(3.1); // the intro's buttons
        for (const std::string& p : m.route)
            g.pressAndSettle(p);
        g.driver.advance(2); // an interstitial is ready again
        // Read after the route, whose own forward moves have already offered interstitials.
        int before = g.interstitials();
        ASSERT_TRUE(g.press(m.press));
        // Stops one frame before the offer is due. Count and panel must both be unchanged here and
        // both change in the next frame, which ties the ad to the panel giving way.
        g.driver.advance(m.interstitialAt - kStep);
        EXPECT_EQ(g.interstitials(), before);
        EXPECT_TRUE(g.uiActive(m.givesWay));
        g.driver.frame();
        EXPECT_EQ(g.interstitials(), before + 1);
        EXPECT_EQ(g.ads->placement(), m.placement);
        EXPECT_FALSE(g.uiActive(m.givesWay));
        // Lets the rest of the move run, so a second offer later in the same move would be
        // counted.
        g.driver.advance(kSettle);
        EXPECT_EQ(g.interstitials(), before + 1);
    }
}

TEST(MenuAds, BackMovesOfferNoInterstitial) {
    AdsMenu g;
    g.toMainMenu();
    g.driver.advance(2);
    // Taken once the main menu is reached, because entering it offers an interstitial of its own.
    int before = g.interstitials();
    // Opening the settings or the exit panel is covered as well as closing the settings: none of
    // them may offer an ad.
    for (const char* p :
         {"MainMenuPanel/SettingButton", "SettingPanel/CloseButton", "MainMenuPanel/ExitButton"})
        g.pressAndSettle(p);
    EXPECT_EQ(g.interstitials(), before);
    ASSERT_TRUE(g.press("ExitPanel/YesButton"));
    g.driver.advance(kSettle);
    EXPECT_EQ(g.interstitials(), before); // "yes" quits without an ad
}

TEST(MenuAds, EachScreenHasItsBanners) {
    AdsMenu g;
    g.driver.advance(1);
    const std::vector<std::string> menuBanners = {"top-left", "top-right"};
    const std::vector<std::string> withRectangle = {"bottom-left", "top-left", "top-right"};
    EXPECT_EQ(g.banners(), menuBanners);
    g.toMainMenu();
    g.pressAndSettle("MainMenuPanel/SettingButton");
    EXPECT_EQ(g.banners(), withRectangle);
    ASSERT_TRUE(g.press("SettingPanel/BackButton"));
    // The bottom-left banner has to last through the first wait and the black cover, 0.7 + 0.55 =
    // 1.25 s, and be gone in the frame that ends them.
    g.driver.advance(0.7 + 0.55 - kStep);
    EXPECT_EQ(g.banners(), withRectangle);
    g.driver.frame();
    EXPECT_EQ(g.banners(), menuBanners);
    g.driver.advance(kSettle);
    g.pressAndSettle("MainMenuPanel/ExitButton");
    EXPECT_EQ(g.banners(), withRectangle);
    g.pressAndSettle("ExitPanel/NoButton");
    EXPECT_EQ(g.banners(), menuBanners);
    g.pressAndSettle("MainMenuPanel/SettingButton");
    ASSERT_TRUE(g.press("SettingPanel/CloseButton"));
    // No frame is run after the press: the close button switches panels at once, and the extra
    // banner has to go with it.
    EXPECT_EQ(g.banners(), menuBanners);
    g.pressAndSettle("MainMenuPanel/PlayButton");
    EXPECT_EQ(g.banners(), menuBanners);
}

TEST(MenuAds, AnAppOpenAdOverTheZigZagRunBringsBackOnlyTheRunsBanners) {
    AdsMenu g;
    g.toModes();
    ASSERT_TRUE(g.press("ModeSelectionPanel/ZigZagButton"));
    ASSERT_TRUE(g.runUntilScene(scenes::kZigZagScene));
    g.driver.advance(kSettle); // the interstitial has closed and the run's banners have loaded
    const std::vector<std::string> run = g.banners();
    // The run has one banner where the menu has two, so bringing back the menu's set after the ad
    // would fail the last check.
    EXPECT_EQ(run, std::vector<std::string>{"top-left"});
    // This button is on the run's own canvas, so the fixture's press(), which looks under
    // "MainMenu", cannot reach it.
    auto* start = g.object("Canvas/StartScreen/TapToStart");
    ASSERT_TRUE(start && start->getComponent<engine::Button>()->press());
    // The player switches apps and comes back: the app-open ad covers the run, then goes.
    g->notifyApplicationPause(true);
    g.driver.frame();
    g->notifyApplicationPause(false);
    ASSERT_TRUE(g.driver.runUntil([&] { return g.shown(AdFormat::AppOpen) == 1; }, 1));
    EXPECT_TRUE(g.banners().empty());
    // The app-open format keeps its default length, so the test waits for the ad to close, up to
    // 10 s, rather than for a fixed time.
    ASSERT_TRUE(g.driver.runUntil([&] { return !g.ads->fullScreenAd(); }, 10));
    EXPECT_EQ(g.banners(), run);
}

TEST(MenuAds, EveryAdTheGameLetsGoOfIsDestroyedButNeverWhileOnScreen) {
    // The player leaves and comes back as the menu comes up: a second app-open load overlaps the
    // first one of the start-up.
    AdsMenu g;
    g->notifyApplicationPause(true);
    g.driver.frame();
    g->notifyApplicationPause(false);
    g.driver.advance(2);
    // Ads delivered but not yet destroyed. Two fills and one destroy, for example, give 1: the ad
    // still held.
    auto live = [&](AdFormat f) {
        auto s = g.ads->stats();
        return s.fills[static_cast<int>(f)] - s.destroys[static_cast<int>(f)];
    };
    EXPECT_EQ(g.ads->stats().requests[static_cast<int>(AdFormat::AppOpen)], 2);
    EXPECT_EQ(live(AdFormat::AppOpen), 1); // only the one held

    // Forward moves offer interstitials; each slot is reloaded while the ad shown still runs.
    int frames = 0;
    for (const char* p :
         {"StartPanel/StartButton", "MainMenuPanel/IntroButtons/ContinueButton", "MainMenuPanel/PlayButton",
          "GaragePanel/SelectButton", "ModeSelectionPanel/CarParkingButton"}) {
        ASSERT_TRUE(g.press(p));
        // Steps frame by frame, about 360 frames per press, because an ad destroyed while showing
        // could go unseen if only the end of the move were looked at.
        for (double t = 0; t < kSettle; t += kStep) {
            g.driver.frame();
            if (auto ad = g.ads->fullScreenAd(); ad && ad->format == AdFormat::Interstitial) {
                ++frames;
                ASSERT_FALSE(ad->destroyed) << p;
            }
        }
    }
    // Without this the check inside the loop could pass simply because no interstitial was ever on
    // screen.
    EXPECT_GT(frames, 0);
    // Five presses but four ads: the start button switches panels at once and offers none.
    EXPECT_EQ(g.interstitials(), 4);
    // An upper bound, since a slot may be empty or still loading when the count is taken.
    EXPECT_LE(live(AdFormat::Interstitial), AdsManager::kInterstitialSlots);
}

TEST(MenuRewards, BonusCoinsArePaidForEachCompletedView) {
    AdsMenu g([](engine::Engine& e) { e.prefs().setInt(keys::Coin, 50); });
    g.toMainMenu();
    for (int view = 1; view <= 2; ++view) {
        ASSERT_TRUE(g.press("MainMenuPanel/BonusCoinBtn"));
        EXPECT_EQ(g.rewardedShows(), view);
        EXPECT_EQ(Mainmenu2::Instance(*g)->RewardName, "BonusCoinBtn");
        // The first view starts at 50 and ends at 1050, the second starts at 1050 and ends at
        // 2050, so a payment made on the press or made twice would show.
        EXPECT_EQ(g.pref(keys::Coin), 50 + (view - 1) * 1000); // paid when the view ends
        g.driver.advance(kSettle);
        EXPECT_EQ(g.pref(keys::Coin), 50 + view * 1000);
        EXPECT_FALSE(g.uiActive("AdNotAvailable"));
    }
}

TEST(MenuRewards, AViewClosedEarlyPaysNothing) {
    AdsMenu g;
    g.toMainMenu();
    ASSERT_TRUE(g.press("MainMenuPanel/BonusCoinBtn"));
    // A quarter of the way into the two-second ad, before the reward is earned.
    g.driver.advance(0.5);
    g.ads->closeFullScreenAd();
    g.driver.advance(kSettle);
    EXPECT_EQ(g.pref(keys::Coin), 0);
}

TEST(MenuRewards, WithoutNetworkOrAReadyAdTheNoticeShowsForTwoSeconds) {
    struct Case {
        const char* name;
        bool network;
        double fillRate;
    };
    // Each case removes one condition only: offline keeps a full fill rate, and no fill keeps the
    // network.
    for (Case c : {Case{"offline", false, 1}, Case{"no fill", true, 0}}) {
        SCOPED_TRACE(c.name);
        AdsMenu g;
        // Both rewarded formats get the same rate, so one cannot stand in for the other.
        g.ads->format(AdFormat::Rewarded).fillRate = c.fillRate;
        g.ads->format(AdFormat::RewardedInterstitial).fillRate = c.fillRate;
        g.toMainMenu();
        g.driver.advance(kSettle); // every start-up load has had its chance
        // The connection is cut only after the loads have had time to finish, so this case is
        // about the network and not about a missing ad.
        if (!c.network)
            g->device().setInternetReachability(engine::NetworkReachability::NotReachable);
        ASSERT_TRUE(g.press("MainMenuPanel/BonusCoinBtn"));
        EXPECT_TRUE(g.uiActive("AdNotAvailable"));
        EXPECT_EQ(g.rewardedShows(), 0);
        // No reward may stay pending after a refusal, or a later view could be paid under this
        // button's name.
        EXPECT_EQ(Mainmenu2::Instance(*g)->RewardName, "");
        g.driver.advance(2 - kStep);
        EXPECT_TRUE(g.uiActive("AdNotAvailable"));
        g.driver.frame();
        EXPECT_FALSE(g.uiActive("AdNotAvailable"));
        // Runs on past the notice to catch a payment that arrives late.
        g.driver.advance(kSettle);
        EXPECT_EQ(g.pref(keys::Coin), 0);
    }
}

TEST(MenuRewards, AfterADeclinedFormTheMenuHasNoAdAndTheRewardButtonsTheirNotice) {
    testing_support::GameFixtureSettings s = quickAds();
    s.consent.mode = consent::ConsentMode::Decline;
    // Built on MenuFixture directly, since AdsMenu takes no settings and the declined consent has
    // to be in place before boot.
    MenuFixture g({}, s);
    g.openMenu();
    g.pressAndSettle("StartPanel/StartButton");
    EXPECT_TRUE(g.uiActive("MainMenuPanel/IntroButtons/ContinueButton"));
    EXPECT_FALSE(g.uiActive("MainMenuPanel/IntroButtons/SkipBtn")) << "no skip offered without its ad";
    g.continueFromIntro();                        // a forward move, where an interstitial would be
    g.pressAndSettle("MainMenuPanel/PlayButton"); // and another
    g.pressAndSettle("GaragePanel/BackButton");
    ASSERT_TRUE(g.press("MainMenuPanel/BonusCoinBtn"));
    EXPECT_TRUE(g.uiActive("AdNotAvailable"));
    g.driver.advance(kSettle);
    // Counts requests and not shows: after a refusal no ad may even be asked for.
    EXPECT_EQ(g.ads->requestCount(), 0);
    EXPECT_TRUE(g.ads->bannersOnScreen().empty());
    EXPECT_EQ(g.pref(keys::Coin), 0);
}

TEST(MenuRewards, TheSkipRewardEndsTheIntroWhenPaid) {
    AdsMenu g([](engine::Engine& e) { e.prefs().setInt(keys::startpanel, 1); });
    g.driver.advance(6); // the intro's buttons are up and a rewarded ad is ready
    ASSERT_TRUE(g.press("MainMenuPanel/IntroButtons/SkipBtn"));
    // The intro stays on screen while the ad runs; only the completed view may end it.
    EXPECT_TRUE(g.active("CutsceneCamera"));
    // Three seconds leave room for the two-second ad to finish and pay.
    ASSERT_TRUE(g.driver.runUntil([&] { return !g.active("CutsceneCamera"); }, 3));
    EXPECT_EQ(g.rewardedShows(), 1);
    EXPECT_TRUE(g.active("MainCamera"));
    EXPECT_FALSE(g.uiActive("MainMenuPanel/IntroButtons"));
    EXPECT_TRUE(g.uiActive("MainMenuPanel"));
    // The skip is the whole reward; no coins come with it.
    EXPECT_EQ(g.pref(keys::Coin), 0);
}

TEST(MenuAds, WithAdvertisingOffNoMoveSaysItIsLoadingAds) {
    for (bool lowMemory : {true, false}) {
        SCOPED_TRACE(lowMemory ? "a device under 2048 MB" : "advertising switched off");
        testing_support::GameFixtureSettings settings = quickAds();
        // In the first case the low memory alone has to turn advertising off; the second has
        // plenty and sets the switch by hand below.
        settings.deviceRamMB = lowMemory ? 1024 : 4096;
        MenuFixture g({}, settings);
        // The steps of openMenu() are spelled out because the switch can be set only once the
        // manager exists, and has to be set before the menu scene loads.
        g.driver.start(0);
        ASSERT_TRUE(AdsManager::instance(*g));
        AdsManager::instance(*g)->advertisingOff = !lowMemory;
        ASSERT_TRUE(g.runUntilScene("MainMenu"));
        g.driver.frame();
        g.toMainMenu();
        ASSERT_TRUE(g.press("MainMenuPanel/PlayButton"));
        bool adsPanelSeen = false, covered = true;
        for (int frame = 0; frame < static_cast<int>(5.45 / kStep); ++frame) {
            g.driver.frame();
            adsPanelSeen |= g.uiActive("LoadAdsPanel");
            // The black cover ends at 0.9 + 0.55 = 1.45 s and the garage opens at 5.45 s. Between
            // them the assets panel has to be up in every frame, including the 1.5 s the
            // loading-ads panel would otherwise take. The window is drawn slightly inside both
            // ends.
            if (frame > static_cast<int>(1.5 / kStep) && frame < static_cast<int>(5.4 / kStep))
                covered &= g.uiActive("AssetsLoadingPanel");
        }
        EXPECT_FALSE(adsPanelSeen);
        EXPECT_TRUE(covered) << "the move keeps its cover and its timing";
        EXPECT_TRUE(g.uiActive("GaragePanel"));
    }
}

} // namespace
