// The cost of the ad manager's calls that screens make most: an interstitial offer, and a
// banner shown and hidden again.

#include "ads/AdsManager.h"
#include "platform/ads_sdk/SimulatedAdNetwork.h"
#include "platform/backend/HeadlessDriver.h"
#include "platform/engine/Engine.h"

#include <benchmark/benchmark.h>

namespace {

struct AdsBench {
    AdsBench() {
        ads::AdNetworkSettings s;
        for (auto& f : s.formats)
            f.loadLatency = 0;
        auto n = std::make_unique<ads::SimulatedAdNetwork>(e.notices(), s);
        net = n.get();
        e.setAds(std::move(n));
        e.scenes().setBuildList({{0, "Boot", [](engine::Scene& scene) {
                                      auto& m = scene.createObject("AdsManager").addComponent<AdsManager>();
                                      m.admobBannerIds = {"banner-a", "banner-b"};
                                      m.admobInterstitialIds = {"i0", "i1", "i2", "i3", "i4"};
                                  }}});
        AdsManager::resetStatics();
        driver.start(0);
        mgr = AdsManager::instance.get();
    }
    ~AdsBench() { AdsManager::resetStatics(); }
    /// Closes what is on screen and drops the reloads the last offer scheduled.
    void settle() {
        net->closeFullScreenAd();
        mgr->cancelAllInvokes();
        driver.frames(2);
    }

    engine::Engine e;
    engine::HeadlessDriver driver{e};
    ads::SimulatedAdNetwork* net = nullptr;
    AdsManager* mgr = nullptr;
};

void showAdmobInterstitialNoneReady(benchmark::State& state) {
    AdsBench b;
    for (auto _ : state) {
        b.mgr->showAdmobInterstitial();
        state.PauseTiming();
        b.settle();
        state.ResumeTiming();
    }
}
BENCHMARK(showAdmobInterstitialNoneReady)->Unit(benchmark::kMicrosecond);

void showAdmobInterstitialSlot4Ready(benchmark::State& state) {
    AdsBench b;
    for (auto _ : state) {
        state.PauseTiming();
        b.settle();
        b.mgr->call("loadAdMobInterstital4");
        b.driver.frames(2);
        state.ResumeTiming();
        b.mgr->showAdmobInterstitial(); // walks all five slots, shows the last
    }
}
BENCHMARK(showAdmobInterstitialSlot4Ready)->Unit(benchmark::kMicrosecond);

void bannerShowAndHideLoaded(benchmark::State& state) {
    AdsBench b;
    b.mgr->showAdMobBannerTopLeft();
    b.driver.frames(2);
    for (auto _ : state) {
        b.mgr->showAdMobBannerTopLeft();
        b.mgr->hideAdmobTopLeftBanner();
    }
}
BENCHMARK(bannerShowAndHideLoaded)->Unit(benchmark::kNanosecond);

void bannerFirstShowCreatesAndRequests(benchmark::State& state) {
    AdsBench b;
    for (auto _ : state) {
        b.mgr->showAdMobBannerTopLeft(); // not loaded: a new view and a request each time
        state.PauseTiming();
        b.driver.frame();
        b.mgr->bannerSlot("bannerViewTopLeft")->loaded = false;
        state.ResumeTiming();
    }
}
BENCHMARK(bannerFirstShowCreatesAndRequests)->Unit(benchmark::kMicrosecond);

void hideAllAdmobBanners(benchmark::State& state) {
    AdsBench b;
    for (int i = 0; i < AdsManager::kBannerSlotCount; ++i)
        b.mgr->showBannerSlot(i);
    b.driver.frames(2);
    for (auto _ : state)
        b.mgr->hideAllAdmobBanners();
}
BENCHMARK(hideAllAdmobBanners)->Unit(benchmark::kNanosecond);

} // namespace
