// Thousands of random ad operations, pauses, resumes and scene loads against random fill,
// latency and failures; the invariants are checked after every frame.

#include "AdsFixture.h"

#include <random>

using namespace ads_test;
using ads::AdFormat;

namespace {

// The seed fixes both the network's behaviour and the sequence of operations, so a failing run can
// be repeated by running its seed again.
class Soak : public AdsTest, public ::testing::WithParamInterface<unsigned> {
protected:
    std::mt19937 random{GetParam()};
    double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); }
    // Gives 0 to n - 1; n must be at least 1, since the distribution needs a range that is not
    // empty.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    bool chance(double p) { return uniform(0, 1) < p; }

    ads::AdNetworkSettings networkSettings() override {
        // A generator of its own keeps these draws from shifting the sequence of operations, so
        // adding a setting here leaves the operations of a seed as they were.
        std::mt19937 r(GetParam());
        auto u = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(r); };
        ads::AdNetworkSettings s;
        s.seed = GetParam();
        // At most 1 s, inside the 2 s that initialize() waits for the SDK.
        s.initializationLatency = u(0, 1);
        s.closeNoticeDelay = u(0, 0.1);
        for (auto& f : s.formats) {
            f.fillRate = u(0.3, 1);
            f.loadLatency = u(0, 2);
            f.showFailRate = u(0, 0.2);
            f.lifetime = u(1, 30);
            f.duration = u(0.3, 6);
        }
        return s;
    }

    /// The handler of the stand-in controller of the active scene; none in the boot scene.
    AdsManager::RewardHandler askersHandler() {
        for (const char* asker : {kMenuController, kGameplayController})
            if (t->find(asker))
                return rewardFor(asker);
        return {};
    }

    void randomOperation() {
        // Asked for anew each time, because a random scene load can run the boot scene again,
        // whose builder adds another manager.
        AdsManager* m = AdsManager::instance(*t).get();
        switch (pick(16)) {
        case 0:
            m->showAdmobInterstitial();
            break;
        case 1: // as the reward buttons do: check first
            if (m->CheckIfAdmobRewardVideoRewardInterIsLoaded())
                m->ShowAdmobRewardVideoRewardInter(askersHandler());
            break;
        // Shows without checking first, so the path with nothing loaded is exercised as well.
        case 2:
            m->ShowAdmobRewardVideoRewardInter(askersHandler());
            break;
        case 3:
            m->showBannerSlot(pick(AdsManager::kBannerSlotCount));
            break;
        case 4:
            m->call(AdsManager::bannerHideTable[pick(7)].name);
            break;
        case 5:
            m->hideAllAdmobBanners();
            break;
        case 6:
            m->ShowAdmobAppOpenAd();
            break;
        case 7:
            // The + binds tighter than the ?:, so the number is appended to the interstitial name
            // alone: either LoadAppOpenAd or, say, loadAdMobInterstital3.
            m->call(chance(0.5) ? "LoadAppOpenAd" : "loadAdMobInterstital" + std::to_string(pick(5)));
            break;
        case 8:
            m->showAdmobInter(pick(5));
            break;
        case 9: // a trip to the background, short or long
            t->notifyApplicationPause(true);
            // 0 to 19 frames; with 0 the resume follows the pause within the same frame.
            t.driver.frames(pick(20));
            t->notifyApplicationPause(false);
            break;
        case 10: // the player closes the ad early, now and then
            if (chance(0.3))
                net->closeFullScreenAd();
            break;
        case 11:
            t->scenes().loadScene(pick(3));
            break;
        // A frozen scale stays until a later draw of this case lifts it, so waits in scaled time
        // can hang across many other operations and scene loads.
        case 12:
            t->time().setTimeScale(chance(0.3) ? 0.0f : 1.0f);
            break;
        case 13:
            net->format(static_cast<AdFormat>(pick(ads::kFormatCount))).fillRate = uniform(0, 1);
            break;
        case 14:
            m->call(chance(0.5) ? "LoadVideoAD" : "loadAdmobRewardedInterstitial");
            break;
        case 15:
            m->CheckIfAdmobRewardedVideoIsReady();
            break;
        }
    }

    // A failed ASSERT leaves this function but not the caller's loop, which therefore has to ask
    // for fatal failures itself.
    void checkInvariants(int frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const AdsManager* m = AdsManager::instance(*t).get();
        ASSERT_NE(m, nullptr);
        auto stats = net->stats();
        int impressions = 0, closes = 0;
        for (int f = 0; f < ads::kFormatCount; ++f) {
            impressions += stats.impressions[f];
            closes += stats.closes[f];
        }
        // Impressions minus closes is the number of ads still open: 12 seen and 11 closed leaves
        // one. A negative result would mean a close for an ad that was never seen.
        ASSERT_GE(impressions - closes, 0);
        ASSERT_LE(impressions - closes, 1); // at most one full-screen ad on screen

        auto ad = net->fullScreenAd();
        // An ad counts from its recorded impression, not from the show call, because the manager's
        // flags turn on with that notice. Both comparisons below are equalities, so a flag left on
        // after a close fails just like one that was never set.
        const bool seen = ad && ad->impressionRecorded;
        ASSERT_EQ(m->isShowingAppOpenAd, seen && ad->format == AdFormat::AppOpen);
        ASSERT_EQ(m->isAdAlreadyShowing, seen && ad->format != AdFormat::AppOpen);
        // Not an equality: a handler counts nothing once the object that asked is gone, as after a
        // scene load, and some views are started without a handler.
        ASSERT_LE(rewards[kMenuController] + rewards[kGameplayController], stats.completedRewardedViews);
        ASSERT_EQ(stats.offMainThreadNotices, 0);
    }
};

TEST_P(Soak, RandomOperationsKeepTheFullScreenStateTrue) {
    if (GetParam() % 4 != 0) // now and then the SDK never starts (a consent failure)
        initialize();
    // At 60 frames a second this is 500 s of play, with about 9000 operations at a chance of 0.3
    // per frame.
    constexpr int kFrames = 30000;
    for (int frame = 0; frame < kFrames; ++frame) {
        if (chance(0.3))
            randomOperation();
        // Lets the notices of the operation arrive before the flags are compared with the
        // network's state.
        t.driver.frame();
        checkInvariants(frame);
        if (HasFatalFailure())
            return;
    }
    auto stats = net->stats();
    int shows = 0;
    for (int s : stats.shows)
        shows += s;
    EXPECT_GT(shows, 100); // the run did reach full-screen ads
    EXPECT_GT(stats.completedRewardedViews, 0);
}

// The end of the range is excluded, so the seeds are 1 to 8.
INSTANTIATE_TEST_SUITE_P(Seeds, Soak, ::testing::Range(1u, 9u));

} // namespace
