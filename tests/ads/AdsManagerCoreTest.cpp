/*
 * Drives the ads manager against a simulated ad network and checks which identifiers it requests,
 * when, and what ends up on screen. Most tests initialise the manager, advance simulated time
 * until the delayed loads have landed, then compare the network's request log and show counts with
 * the manager's own flags. Loads and shows finish only as frames run, so the waits between steps
 * are part of each test. The app-open tests also send pause and resume notices, which start a
 * short delay before an ad may appear.
 */
#include "AdsFixture.h"

using namespace ads_test;
using ads::AdFormat;

namespace {

// An identifier that is already set is left alone: of the three interstitial entries only index 1
// changes, while "inter-0" and "inter-2" stay as they were.
TEST_F(AdsTest, CheckForAdIdsFillsEmptyIdentifiersInItsOrder) {
    mgr->admobBannerIds = {"", "", "banner-c"};
    mgr->admobInterstitialIds = {"inter-0", "", "inter-2"};
    mgr->admobRewardedInterstitialID = "";
    mgr->admobRewardedVideoID = "";
    mgr->appOpenAdID = "";
    mgr->checkForAdIds();
    // Only the first banner entry: the banner routine falls back for later ones itself.
    EXPECT_EQ(mgr->admobBannerIds, (std::vector<std::string>{AdsManager::testBannerId, "", "banner-c"}));
    EXPECT_EQ(mgr->admobInterstitialIds,
              (std::vector<std::string>{"inter-0", AdsManager::testInterstitialId, "inter-2"}));
    EXPECT_EQ(mgr->admobRewardedInterstitialID, AdsManager::testRewardedInterstitialId);
    EXPECT_EQ(mgr->admobRewardedVideoID, AdsManager::testRewardedId);
    // The app-open identifier gets its own fallback constant here, not testAppOpenId, which is
    // expected only when ShowTestAds is on.
    EXPECT_EQ(mgr->appOpenAdID, AdsManager::fallbackAppOpenId);
}

// The entries of expected are grouped by ad format, not by time of request, so they must follow
// the order in which the test below gathers them.
struct IdCase {
    bool showTestAds;
    const char* appOpenId;
    std::vector<std::string> expected; // banner, 5 interstitials, rewarded, rewarded inter, app-open
};

class UnitIds : public AdsTest, public ::testing::WithParamInterface<IdCase> {};

// Banner requests are collected first and the other formats appended in a fixed order, so the
// comparison does not depend on how requests of different formats interleave in the log.
TEST_P(UnitIds, EveryFormatLoadsTheConfiguredOrTheTestIdentifier) {
    mgr->ShowTestAds = GetParam().showTestAds;
    mgr->appOpenAdID = GetParam().appOpenId;
    initialize();
    mgr->showAdMobBannerTopLeft();
    // The last start-up load, the rewarded interstitial, is due 6 s after initialisation; a
    // shorter wait would leave the expected list one entry short.
    advance(6.1);
    std::vector<std::string> got = units(AdFormat::Banner);
    for (AdFormat f :
         {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::RewardedInterstitial, AdFormat::AppOpen})
        for (auto& u : units(f))
            got.push_back(u);
    EXPECT_EQ(got, GetParam().expected);
}

const std::string kTestInter = AdsManager::testInterstitialId;
INSTANTIATE_TEST_SUITE_P(
    AdsTest, UnitIds,
    ::testing::Values(IdCase{false,
                             "app-open",
                             {"banner-a", "inter-0", "inter-1", "inter-2", "inter-3", "inter-4", "rewarded",
                              "rewarded-inter", "app-open"}},
                      IdCase{false,
                             "",
                             {"banner-a", "inter-0", "inter-1", "inter-2", "inter-3", "inter-4", "rewarded",
                              "rewarded-inter", AdsManager::fallbackAppOpenId}},
                      IdCase{true,
                             "",
                             {AdsManager::testBannerId, kTestInter, kTestInter, kTestInter, kTestInter,
                              kTestInter, AdsManager::testRewardedId, AdsManager::testRewardedInterstitialId,
                              AdsManager::testAppOpenId}}),
    [](const auto& run) {
        // GoogleTest needs these names to be unique and alphanumeric. They are built from two
        // yes-or-no parts only, so a further case that matches an existing one in both needs
        // another part in its name. The pointer is dereferenced, so appOpenId must not be null.
        return std::string(run.param.showTestAds ? "TestAds" : "Configured") +
               (*run.param.appOpenId ? "" : "EmptyAppOpen");
    });

// Checks the start-up timetable: app-open at once, the interstitials at half-second intervals,
// then the two rewarded formats, all measured from the moment the network reports itself
// initialised.
TEST_F(AdsTest, StartUpLoadsFollowTheInitialisationAndTheNextSceneLoads) {
    mgr->InitializeAdmob();
    ASSERT_TRUE(t.driver.runUntil([&] { return net->initialized(); }, 2));
    // Taken on the frame where the wait ends, and used as zero for every expected time below.
    const double initAt = now();
    EXPECT_EQ(units(AdFormat::AppOpen), std::vector<std::string>{"app-open"}); // at once
    t.driver.frames(2);
    EXPECT_EQ(t->activeScene().name(), "MainMenu");
    EXPECT_EQ(AdsManager::instance(*t).get(), mgr); // survived the load
    advance(6.2);
    auto inter = requestTimes(AdFormat::Interstitial);
    ASSERT_EQ(inter.size(), 5u);
    // Slot n is due 0.5 * (n + 1) s after initialisation, so slot 0 at 0.5 s and slot 4 at 2.5 s.
    // A timer can fire only on a frame, hence one step of tolerance, and 1e-9 absorbs rounding.
    for (int n = 0; n < 5; ++n)
        EXPECT_NEAR(inter[n] - initAt, 0.5 * (n + 1), kStep + 1e-9) << n;
    ASSERT_EQ(requestTimes(AdFormat::Rewarded).size(), 1u);
    EXPECT_NEAR(requestTimes(AdFormat::Rewarded)[0] - initAt, 5, kStep + 1e-9);
    ASSERT_EQ(requestTimes(AdFormat::RewardedInterstitial).size(), 1u);
    // The 6.2 s waited above are just enough for this last load at 6 s.
    EXPECT_NEAR(requestTimes(AdFormat::RewardedInterstitial)[0] - initAt, 6, kStep + 1e-9);
}

// The limit is exclusive: 2047 counts as low-end and 2048 does not. With the gate closed, each
// show call, banner slot and return from the background must leave the network without a request.
TEST_F(AdsTest, LowMemoryGateSwitchesEverythingOffBelow2048) {
    for (int ram : {2047, 2048}) {
        SCOPED_TRACE(ram);
        mgr->deviceRam = static_cast<float>(ram);
        EXPECT_EQ(mgr->isLowEndDevice(), ram < 2048);
    }
    mgr->StopShowingAdsOnLowEndDevices = false;
    EXPECT_FALSE(mgr->isLowEndDevice());
    mgr->StopShowingAdsOnLowEndDevices = true;
    mgr->deviceRam = 2047;

    mgr->InitializeAdmob();
    t.driver.frames(3);
    // The game still moves on to the menu although the network is never started, so a gated device
    // is not held in the first scene.
    EXPECT_EQ(t->activeScene().name(), "MainMenu");
    mgr->showAdmobInterstitial();
    mgr->ShowAdmobRewardVideoRewardInter();
    mgr->ShowAdmobAppOpenAd();
    for (int i = 0; i < AdsManager::kBannerSlotCount; ++i)
        mgr->showBannerSlot(i);
    mgr->hideAllAdmobBanners();
    t->notifyApplicationPause(true);
    t->notifyApplicationPause(false);
    // Longer than the 6 s start-up timetable, so a delayed load that slipped past the gate would
    // be in the request log by now.
    advance(10);
    EXPECT_FALSE(net->initialized());
    EXPECT_TRUE(net->requests().empty());
    EXPECT_FALSE(mgr->CheckIfAdmobRewardVideoRewardInterIsLoaded());
    EXPECT_FALSE(mgr->CheckIfAdmobRewardedVideoIsReady());
    EXPECT_FALSE(mgr->checkIfAdmobRewardedInterstitialIsLoaded());
}

TEST_F(AdsTest, AdvertisingOffIsTheSameGate) {
    mgr->advertisingOff = true;
    mgr->InitializeAdmob();
    mgr->showAdMobBannerTopLeft();
    advance(8);
    EXPECT_EQ(t->activeScene().name(), "MainMenu");
    EXPECT_FALSE(net->initialized());
    EXPECT_TRUE(net->requests().empty());
}

// --- App-open ad ----------------------------------------------------------------------------------

class AppOpen : public AdsTest {
protected:
    /// The system sends the game to the background and back.
    void tripToBackground() {
        // A frame runs after each notice, so pause and resume never fall in the same frame. The
        // delay before the ad is not waited out here; callers advance about 0.2 s more to see it.
        t->notifyApplicationPause(true);
        t.driver.frame();
        t->notifyApplicationPause(false);
        t.driver.frame();
    }
};

TEST_F(AppOpen, ARealTripToTheBackgroundShowsTheLoadedAdAfterTheStepAndHidesBannersMeanwhile) {
    initialize();
    mgr->showAdMobBannerTopLeft();
    advance(1);
    ASSERT_EQ(net->bannersOnScreen().size(), 1u);
    ASSERT_TRUE(mgr->IsAdAvailable());
    tripToBackground();
    EXPECT_TRUE(mgr->wentToBackground);
    advance(0.1);
    EXPECT_EQ(onScreen(), std::nullopt);
    advance(0.1);
    EXPECT_EQ(onScreen(), AdFormat::AppOpen);
    EXPECT_TRUE(net->bannersOnScreen().empty());
    EXPECT_TRUE(mgr->bannerSlot("bannerViewTopLeft")->showing); // flags untouched
    t.driver.frame();
    EXPECT_TRUE(mgr->isShowingAppOpenAd);

    advance(5.2); // the ad runs out and closes
    EXPECT_EQ(net->fullScreenAd(), std::nullopt);
    EXPECT_FALSE(mgr->isShowingAppOpenAd);
    EXPECT_FALSE(mgr->wentToBackground);
    // The banner returns without another show call; its slot had stayed marked as showing while
    // the ad covered the screen.
    EXPECT_EQ(net->bannersOnScreen().size(), 1u);
    // One request came from initialisation and one from the close, so the next return to the game
    // has an ad to show.
    EXPECT_EQ(units(AdFormat::AppOpen).size(), 2u); // a new one requested on close
    // Its own pause and resume brought no second app-open ad.
    advance(1);
    EXPECT_EQ(net->stats().shows[static_cast<int>(AdFormat::AppOpen)], 1);
}

// A return with no ad loaded only starts a load. The ad that arrives is not shown on its own; it
// takes a second trip to the background.
TEST_F(AppOpen, WithNoneLoadedTheReturnStartsALoadAndTheNextReturnShowsIt) {
    net->format(AdFormat::AppOpen).fillRate = 0;
    initialize();
    advance(1);
    EXPECT_TRUE(t.log->contains("No fill")); // the failed load is logged, not retried
    EXPECT_EQ(units(AdFormat::AppOpen).size(), 1u);
    // Has to change before the trip, because the load that starts on the return must be able to
    // succeed.
    net->format(AdFormat::AppOpen).fillRate = 1;
    tripToBackground();
    advance(0.2);
    EXPECT_EQ(onScreen(), std::nullopt);
    EXPECT_EQ(units(AdFormat::AppOpen).size(), 2u);
    EXPECT_TRUE(mgr->wentToBackground); // stays set: nothing was shown
    // Gives the second load time to finish before the next trip.
    advance(1);
    tripToBackground();
    advance(0.2);
    EXPECT_EQ(onScreen(), AdFormat::AppOpen);
}

// A full-screen ad pauses the application too, which looks like a trip to the background. The
// close must clear wentToBackground before the step ends, or the player would get an app-open ad
// straight after the interstitial.
TEST_F(AppOpen, TheGamesOwnInterstitialBringsNoAppOpenAdWhenItsCloseArrivesWithinTheStep) {
    initialize();
    // All five interstitial slots have been requested by 2.5 s, so one is ready to show.
    advance(3);
    ASSERT_TRUE(mgr->IsAdAvailable());
    mgr->showAdmobInterstitial();
    advance(0.1);
    EXPECT_EQ(onScreen(), AdFormat::Interstitial);
    EXPECT_TRUE(mgr->isAdAlreadyShowing);
    EXPECT_TRUE(mgr->wentToBackground); // the ad paused the application
    advance(5.5);
    EXPECT_FALSE(mgr->isAdAlreadyShowing);
    EXPECT_FALSE(mgr->wentToBackground);
    // Well past the 0.2 s within which an app-open ad appears after a real trip, so a late one
    // would be counted.
    advance(1);
    EXPECT_EQ(net->stats().shows[static_cast<int>(AdFormat::AppOpen)], 0);
}

TEST_F(AppOpen, NeverTwoAtOnce) {
    initialize();
    advance(1);
    mgr->ShowAdmobAppOpenAd();
    t.driver.frame();
    ASSERT_TRUE(mgr->isShowingAppOpenAd);
    advance(1);
    // The three rounds take about a second on top of the second before them. That is well within
    // the ad's run of roughly 5 s, so the first ad is still up when the count is read.
    for (int i = 0; i < 3; ++i) {
        mgr->ShowAdmobAppOpenAd();
        tripToBackground();
        advance(0.3);
    }
    EXPECT_EQ(net->stats().shows[static_cast<int>(AdFormat::AppOpen)], 1);
    EXPECT_TRUE(mgr->isShowingAppOpenAd);
}

// The showAppOpenAd switch governs the start-up load and the offer on return, but not
// ShowAdmobAppOpenAd, which loads on its first call and shows on the next.
TEST_F(AppOpen, SwitchedOffItIsNotLoadedNorOfferedButADirectShowStillWorks) {
    mgr->showAppOpenAd = false;
    initialize();
    advance(1);
    EXPECT_TRUE(units(AdFormat::AppOpen).empty());
    tripToBackground();
    advance(1);
    EXPECT_TRUE(units(AdFormat::AppOpen).empty());
    mgr->ShowAdmobAppOpenAd(); // requests one; nothing shown in this call
    EXPECT_EQ(onScreen(), std::nullopt);
    advance(1);
    mgr->ShowAdmobAppOpenAd();
    t.driver.frame();
    EXPECT_EQ(onScreen(), AdFormat::AppOpen);
}

TEST_F(AppOpen, TheStepWaitsInScaledTimeWhileTheGameIsFrozen) {
    initialize();
    advance(1);
    // Set before the trip, so that the whole step falls in frozen time. The 3 s that follow count
    // for nothing, and once the scale is back to 1 the usual 0.2 s is enough.
    t->time().setTimeScale(0);
    tripToBackground();
    advance(3);
    EXPECT_EQ(onScreen(), std::nullopt);
    t->time().setTimeScale(1);
    advance(0.2);
    EXPECT_EQ(onScreen(), AdFormat::AppOpen);
}

TEST_F(AppOpen, AFailedShowClearsTheAdAndRestoresBannersWithoutANewLoad) {
    initialize();
    mgr->showAdMobBannerTopRight();
    advance(1);
    // Set only after the load has finished, so that the ad is held and it is the show that fails.
    net->format(AdFormat::AppOpen).showFailRate = 1;
    mgr->ShowAdmobAppOpenAd();
    // Banners go within the show call itself, before the failure is known; the next frame brings
    // the failure and puts them back.
    EXPECT_TRUE(net->bannersOnScreen().empty());
    t.driver.frame();
    EXPECT_EQ(mgr->thisAppOpenAd, nullptr);
    EXPECT_FALSE(mgr->isShowingAppOpenAd);
    EXPECT_EQ(net->bannersOnScreen().size(), 1u);
    // Still the start-up request alone: a failed show does not ask for a replacement, whereas a
    // normal close does.
    EXPECT_EQ(units(AdFormat::AppOpen).size(), 1u);
}

} // namespace
