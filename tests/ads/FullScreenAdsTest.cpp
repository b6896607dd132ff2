/*
 * Checks the full-screen ads that the manager keeps ready: a pool of five interstitial slots, and
 * a rewarded ad paired with a rewarded interstitial. A typical test loads some of them, advances a
 * second so that the loads land, shows one, then closes it or lets it run out and looks at what
 * was requested again. Where earlier requests would blur the result, the request count is noted
 * first and the log is read from there. The reward tests also change scenes or destroy the manager
 * while an ad runs, to see which callbacks still have an effect.
 */
#include "AdsFixture.h"

using namespace ads_test;
using ads::AdFormat;

namespace {

class Interstitials : public AdsTest {
protected:
    // Requests the given slots in list order with no stagger between them. The methods are called
    // by name, so the spelling in the string has to match the manager's exactly.
    void loadSlots(std::initializer_list<int> slots) {
        for (int n : slots)
            mgr->call("loadAdMobInterstital" + std::to_string(n));
        advance(1);
    }
    // Gives an empty string when no ad is on screen, so a comparison with a unit identifier fails
    // cleanly instead of reading an empty optional.
    std::string shownUnit() {
        auto ad = net->fullScreenAd();
        return ad ? ad->adUnitId : "";
    }
};

// A show that finds nothing ready becomes a request for a full refill: slot 0 after 0.5 s up to
// slot 4 after 2.5 s, counted from the call, not from initialisation.
TEST_F(Interstitials, NoneReadyShowsNothingAndRequestsTheFiveSlotsOnTheStagger) {
    const double at = now();
    mgr->showAdmobInterstitial();
    EXPECT_EQ(net->fullScreenAd(), std::nullopt);
    advance(3);
    auto times = requestTimes(AdFormat::Interstitial);
    ASSERT_EQ(times.size(), 5u);
    for (int n = 0; n < 5; ++n)
        EXPECT_NEAR(times[n] - at, 0.5 * (n + 1), kStep + 1e-9);
    EXPECT_EQ(units(AdFormat::Interstitial),
              (std::vector<std::string>{"inter-0", "inter-1", "inter-2", "inter-3", "inter-4"}));
}

// Slot 2 is loaded before slot 0, yet slot 0 is shown: the slot number decides, not the age of the
// ad.
TEST_F(Interstitials, TheFirstReadySlotWinsThenAllFiveAreRefreshedReadyOnesIncluded) {
    loadSlots({2, 0});
    // Keeps the old ad reachable after its slot has moved on, so that it can be asked whether it
    // was discarded.
    auto heldIn2 = mgr->interstitialAd[2];
    ASSERT_TRUE(heldIn2 && heldIn2->canShowAd());
    mgr->showAdmobInterstitial();
    EXPECT_EQ(shownUnit(), "inter-0");
    // Slot 2 is reloaded 0.5 * 3 = 1.5 s after the show, and the ad it held is given up then,
    // before the new one has arrived.
    advance(1.5);
    EXPECT_FALSE(heldIn2->canShowAd()); // discarded by its slot's reload
    advance(1.5);
    EXPECT_NE(mgr->interstitialAd[2], heldIn2);
    EXPECT_TRUE(mgr->interstitialAd[2]->canShowAd());
    // Two requests from loadSlots and five from the refresh. The shown ad is still running after 3
    // s, so the reload on its close is not in the count.
    EXPECT_EQ(units(AdFormat::Interstitial).size(), 2u + 5u);
}

// With two identifiers configured, slots 2 to 4 have nothing to request and stay empty. Test ads
// use one identifier for each slot, so the length of the list no longer matters.
TEST_F(Interstitials, ShortIdentifierListsLeaveSlotsEmptyUnlessTestAdsAreOn) {
    mgr->admobInterstitialIds = {"inter-0", "inter-1"};
    mgr->tryToLoadAllInterstitials();
    advance(3.5);
    EXPECT_EQ(units(AdFormat::Interstitial), (std::vector<std::string>{"inter-0", "inter-1"}));
    EXPECT_TRUE(mgr->interstitialAd[1]);
    EXPECT_FALSE(mgr->interstitialAd[2]);

    mgr->ShowTestAds = true;
    // Marks the end of the first round in the log, so the next check sees the second round only.
    int from = net->requestCount();
    mgr->tryToLoadAllInterstitials();
    advance(3.5);
    EXPECT_EQ(units(AdFormat::Interstitial, from),
              std::vector<std::string>(5, AdsManager::testInterstitialId));
    for (auto& ad : mgr->interstitialAd)
        EXPECT_TRUE(ad && ad->canShowAd());
}

// The ad runs on real time, but the staggered reloads wait on scaled time. With the scale at 0 the
// ad still opens and closes, while the five reloads stay pending.
TEST_F(Interstitials, FrozenTimeShowsAtOnceButHoldsTheReloads) {
    loadSlots({0});
    t->time().setTimeScale(0);
    int before = net->requestCount();
    mgr->showAdmobInterstitial();
    EXPECT_EQ(shownUnit(), "inter-0");
    advance(5.5); // the ad runs out and closes; its close reloads slot 0 at once
    EXPECT_EQ(units(AdFormat::Interstitial, before), std::vector<std::string>{"inter-0"});
    t->time().setTimeScale(1);
    // The last of the five held reloads falls due 2.5 s after time starts again.
    advance(2.6);
    EXPECT_EQ(units(AdFormat::Interstitial, before).size(), 1u + 5u);
}

TEST_F(Interstitials, CloseClearsWentToBackgroundAndRequestsThatSlotAgain) {
    loadSlots({1});
    // Set by hand, so that the check after the close shows the close itself clearing it.
    mgr->wentToBackground = true;
    ASSERT_TRUE(mgr->showAdmobInter(1));
    // Slot 2 was never loaded; the call reports false and leaves the ad from slot 1 in place.
    EXPECT_FALSE(mgr->showAdmobInter(2));
    t.driver.frame();
    EXPECT_TRUE(mgr->isAdAlreadyShowing);
    int before = net->requestCount();
    net->closeFullScreenAd();
    t.driver.frames(4);
    EXPECT_FALSE(mgr->isAdAlreadyShowing);
    EXPECT_FALSE(mgr->wentToBackground);
    EXPECT_EQ(units(AdFormat::Interstitial, before), std::vector<std::string>{"inter-1"});
}

// The placement name belongs to a single show. If it lingered, the second ad would be reported
// under "level-fail" as well.
TEST_F(Interstitials, AnOfferBySlotCarriesNoEarlierPlacementName) {
    loadSlots({0, 1});
    mgr->showAdmobInterstitial("level-fail");
    EXPECT_EQ(net->placement(), "level-fail");
    net->closeFullScreenAd();
    // Only a few frames may pass here: the first show also scheduled a reload of slot 1 for 1 s
    // later, which would discard the ad that the next line shows.
    t.driver.frames(4);
    ASSERT_TRUE(mgr->showAdmobInter(1));
    EXPECT_EQ(net->placement(), "");
}

// --- Rewarded ads ---------------------------------------------------------------------------------

class Rewarded : public AdsTest {
protected:
    void loadBoth() {
        mgr->LoadVideoAD();
        mgr->loadAdmobRewardedInterstitial();
        advance(1);
    }
};

// When both kinds are ready the rewarded ad is used, and the rewarded interstitial must remain the
// same object and still be showable for a later offer.
TEST_F(Rewarded, TheRewardedAdIsPreferredAndTheOtherStaysHeld) {
    loadBoth();
    auto held = mgr->rewardedInterstitialAD;
    ASSERT_TRUE(mgr->CheckIfAdmobRewardVideoRewardInterIsLoaded());
    mgr->ShowAdmobRewardVideoRewardInter();
    EXPECT_EQ(onScreen(), AdFormat::Rewarded);
    EXPECT_EQ(mgr->rewardedInterstitialAD, held);
    EXPECT_TRUE(held->canShowAd());
}

TEST_F(Rewarded, OnlyTheRewardedInterstitialReadyShowsItAndRequestsTheRewardedAdAgain) {
    mgr->loadAdmobRewardedInterstitial();
    advance(1);
    ASSERT_TRUE(mgr->CheckIfAdmobRewardVideoRewardInterIsLoaded());
    int before = net->requestCount();
    mgr->ShowAdmobRewardVideoRewardInter();
    EXPECT_EQ(onScreen(), AdFormat::RewardedInterstitial);
    // No time passes between the show and this check, so the request for the missing rewarded ad
    // is made inside the show call.
    EXPECT_EQ(units(AdFormat::Rewarded, before), std::vector<std::string>{"rewarded"});
}

TEST_F(Rewarded, NeitherReadyRequestsTheRewardedAdNowAndTheOtherOneSecondLater) {
    EXPECT_FALSE(mgr->CheckIfAdmobRewardVideoRewardInterIsLoaded());
    EXPECT_TRUE(net->requests().empty()); // the check starts no load
    const double at = now();
    mgr->ShowAdmobRewardVideoRewardInter();
    EXPECT_EQ(onScreen(), std::nullopt);
    advance(1.1);
    ASSERT_EQ(requestTimes(AdFormat::Rewarded).size(), 1u);
    // The tolerance is rounding only, since this request must go out in the call itself. The
    // second one is timed and may be a step late.
    EXPECT_NEAR(requestTimes(AdFormat::Rewarded)[0], at, 1e-9);
    ASSERT_EQ(requestTimes(AdFormat::RewardedInterstitial).size(), 1u);
    EXPECT_NEAR(requestTimes(AdFormat::RewardedInterstitial)[0] - at, 1, kStep + 1e-9);
}

// The ad lives for 2 s. A second after the request it is ready; 2 s later it has expired, and the
// check then returns false, drops the ad and requests another, which makes two requests in all.
TEST_F(Rewarded, AnExpiredHeldAdIsRequestedAgainByItsCheck) {
    net->format(AdFormat::Rewarded).lifetime = 2;
    EXPECT_FALSE(mgr->CheckIfAdmobRewardedVideoIsReady()); // none held: no load
    EXPECT_TRUE(net->requests().empty());
    mgr->LoadVideoAD();
    advance(1);
    EXPECT_TRUE(mgr->CheckIfAdmobRewardedVideoIsReady());
    advance(2);
    EXPECT_FALSE(mgr->CheckIfAdmobRewardedVideoIsReady());
    EXPECT_EQ(units(AdFormat::Rewarded).size(), 2u);
    EXPECT_EQ(mgr->videoAD, nullptr);
}

// Runs three views: one for the menu, one for gameplay and one cut short. Each reward must reach
// only the controller whose handler was passed to that show.
TEST_F(Rewarded, TheRewardReachesTheControllerThatAskedAndOnlyForAViewRunToItsEnd) {
    initialize(); // the menu scene is up
    // Covers the whole start-up timetable, whose last load is due at 6 s, so both rewarded formats
    // are held.
    advance(7);
    mgr->ShowAdmobRewardVideoRewardInter(rewardFor(kMenuController));
    advance(6);
    EXPECT_EQ(rewards[kMenuController], 1);
    EXPECT_EQ(rewards[kGameplayController], 0);
    EXPECT_FALSE(mgr->isAdAlreadyShowing);

    t->scenes().loadScene(kGameplay);
    advance(1);
    ASSERT_TRUE(mgr->CheckIfAdmobRewardVideoRewardInterIsLoaded());
    mgr->ShowAdmobRewardVideoRewardInter(rewardFor(kGameplayController));
    advance(6);
    EXPECT_EQ(rewards[kMenuController], 1);
    EXPECT_EQ(rewards[kGameplayController], 1);

    // Closed early: no reward.
    ASSERT_TRUE(mgr->CheckIfAdmobRewardVideoRewardInterIsLoaded());
    mgr->ShowAdmobRewardVideoRewardInter(rewardFor(kGameplayController));
    // Well short of the full run, so the close that follows counts as giving up the view.
    advance(2);
    net->closeFullScreenAd();
    advance(1);
    EXPECT_EQ(rewards[kGameplayController], 1);
    EXPECT_FALSE(mgr->isAdAlreadyShowing);
}

TEST_F(Rewarded, ARewardThatArrivesAfterItsSceneWasUnloadedTouchesNothingDestroyed) {
    initialize();
    advance(7);
    mgr->ShowAdmobRewardVideoRewardInter(rewardFor(kMenuController));
    advance(1);
    t->scenes().loadScene(kGameplay); // the menu that asked goes while the ad runs
    advance(0.5);
    t->scenes().loadScene(kBoot); // and the gameplay scene too; a second manager removes itself
    advance(6);
    // The view did run to its end, as the network's count below shows, but the controller that
    // asked is gone, so its reward must be dropped and not passed to another one.
    EXPECT_EQ(rewards[kMenuController] + rewards[kGameplayController], 0);
    EXPECT_EQ(AdsManager::instance(*t).get(), mgr);
    EXPECT_EQ(net->stats().completedRewardedViews, 1);
    EXPECT_FALSE(mgr->isAdAlreadyShowing);
}

// Calls by name pass no reward handler, so a view that runs to its end must cope with having none
// to call.
TEST_F(Rewarded, TheShowsByNameRunWithoutAHandler) {
    for (const char* show :
         {"ShowAdmobRewardVideoRewardInter", "ShowAdmobRewardedVideoAd", "ShowAdmobRewardedInterstitial"}) {
        SCOPED_TRACE(show);
        loadBoth();
        // The count carries over between the three passes, so each pass compares with its own
        // starting value.
        const int views = net->stats().completedRewardedViews;
        ASSERT_TRUE(mgr->call(show));
        EXPECT_NE(onScreen(), std::nullopt);
        advance(6);
        EXPECT_EQ(net->stats().completedRewardedViews, views + 1);
        EXPECT_FALSE(mgr->isAdAlreadyShowing);
    }
}

// Destroys the manager with as much as possible under way: an ad on screen, an app-open load just
// started and most of the interstitial stagger still to come.
TEST_F(Rewarded, NoticesForADestroyedManagerAreDropped) {
    mgr->LoadVideoAD();
    mgr->call("showAdMobBannerTop");
    mgr->tryToLoadAllInterstitials();
    // The rewarded ad has landed by now, and only slot 0 of the stagger, due at 0.5 s, has been
    // requested.
    advance(0.6);
    ASSERT_TRUE(mgr->CheckIfAdmobRewardVideoRewardInterIsLoaded());
    mgr->ShowAdmobRewardVideoRewardInter();
    mgr->LoadAppOpenAd();
    t->destroy(mgr->gameObject());
    // The fixture's pointer would otherwise refer to a destroyed component.
    mgr = nullptr;
    advance(8);
    EXPECT_FALSE(AdsManager::instance(*t));
    // The network finishes the view on its own and counts it; only the notices to the manager come
    // to nothing.
    EXPECT_EQ(net->stats().completedRewardedViews, 1);
    EXPECT_EQ(net->stats().offMainThreadNotices, 0);
}

} // namespace
