// The cost of the ad manager's calls that screens make most: an interstitial offer, and a
// banner shown and hidden again.

#include "ads/AdsManager.h"
#include "platform/ads_sdk/SimulatedAdNetwork.h"
#include "platform/backend/HeadlessDriver.h"
#include "platform/consent_sdk/SimulatedConsentSdk.h"
#include "platform/engine/Engine.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

struct AdsBench {
    AdsBench() {
        ads::AdNetworkSettings s;
        for (auto& f : s.formats)
            f.loadLatency = 0;
        auto n = std::make_unique<ads::SimulatedAdNetwork>(e.notices(), s);
        net = n.get();
        e.setAds(std::move(n));
        consent::ConsentSettings agreed;
        agreed.earlierAnswer = true;
        e.setConsent(std::make_unique<consent::SimulatedConsentSdk>(e.notices(), agreed));
        e.scenes().setBuildList({{0, "Boot", [](engine::Scene& scene) {
                                      auto& m = scene.createObject("AdsManager").addComponent<AdsManager>();
                                      m.admobBannerIds = {"banner-a", "banner-b"};
                                      m.admobInterstitialIds = {"i0", "i1", "i2", "i3", "i4"};
                                  }}});
        driver.start(0);
        mgr = AdsManager::instance(e).get();
    }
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

/// Heap bytes the network still holds after `requests` interstitial loads have completed.
long retainedAfter(int requests) {
    engine::Engine e;
    engine::HeadlessDriver driver{e};
    e.scenes().setBuildList({{0, "Empty", [](engine::Scene&) {}}});
    driver.start(0);
    ads::AdNetworkSettings s;
    for (auto& f : s.formats)
        f.loadLatency = 0;
    ads::SimulatedAdNetwork net(e.notices(), s);
    const long before = static_cast<long>(mallinfo2().uordblks);
    for (int i = 0; i < requests; ++i) {
        net.loadInterstitial("unit/interstitial-0", {}, [](auto, auto) {});
        if (i % 64 == 63)
            driver.frame();
    }
    driver.frames(2);
    return static_cast<long>(mallinfo2().uordblks) - before;
}

// A long session: what the network keeps must not grow with the number of requests. The ratio
// of what it holds after ten times the requests stays near 1 when it is bounded.
void adNetworkRetainedMemoryOverALongSession(benchmark::State& state) {
    long small = 0, large = 0;
    for (auto _ : state) {
        small = retainedAfter(10'000);
        large = retainedAfter(100'000);
    }
    state.counters["retained_kB_10k"] = static_cast<double>(small) / 1024;
    state.counters["retained_kB_100k"] = static_cast<double>(large) / 1024;
    state.counters["ratio_100k_to_10k"] = small > 0 ? static_cast<double>(large) / small : 0;
}
BENCHMARK(adNetworkRetainedMemoryOverALongSession)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
