// Frames per second of the game in a window on Xvfb's software renderer (Mesa llvmpipe): the
// main menu and the zig-zag run, each frame one engine step and one drawn picture; and the
// time from nothing to the first drawn frame (engine, window, shaders, font, first scene).

#include "platform/ads_sdk/SimulatedAdNetwork.h"
#include "platform/analytics_sdk/SimulatedAnalyticsSdk.h"
#include "platform/backend/window/WindowDriver.h"
#include "platform/consent_sdk/SimulatedConsentSdk.h"
#include "scenes/GameStatics.h"
#include "scenes/Scenes.h"
#include "window/Xvfb.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

testing_support::Xvfb& display() {
    static testing_support::Xvfb server;
    return server;
}

/// The game's engine with its scenes and simulated SDKs; no full-screen ads, so the frames
/// measured are the game's own.
std::unique_ptr<engine::Engine> makeEngine() {
    scenes::resetGameStatics();
    auto e = std::make_unique<engine::Engine>();
    e->log().setCapture(false);
    e->setConsent(std::make_unique<consent::SimulatedConsentSdk>(e->notices(), consent::ConsentSettings{}));
    ads::AdNetworkSettings ads;
    for (ads::AdFormat f : {ads::AdFormat::Interstitial, ads::AdFormat::Rewarded,
                            ads::AdFormat::RewardedInterstitial, ads::AdFormat::AppOpen})
        ads.formats[static_cast<std::size_t>(f)].fillRate = 0;
    ads.overlays = &e->overlays();
    e->setAds(std::make_unique<ads::SimulatedAdNetwork>(e->notices(), ads));
    e->setAnalytics(std::make_unique<analytics::SimulatedAnalyticsSdk>());
    e->scenes().setBuildList(scenes::buildList());
    scenes::registerPrefabs(e->prefabs());
    return e;
}

engine::window::WindowOptions windowOptions() {
    engine::window::WindowOptions o;
    o.sound = false;
    o.screenshot = "unused"; // no vsync: frames as fast as they are drawn
    return o;
}

void runUntilScene(engine::window::WindowDriver& w, const char* name) {
    for (int i = 0; i < 60 * 30 && w.engine().activeScene().name() != name; ++i)
        w.step();
}

void windowFrames(benchmark::State& state, bool zigzag) {
    if (!display().running()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    auto e = makeEngine();
    e->startScene(0);
    engine::window::WindowDriver w(*e, windowOptions());
    runUntilScene(w, scenes::kMainMenuScene);
    if (zigzag) {
        e->device().setOrientation(engine::ScreenOrientation::Portrait);
        e->scenes().loadScene(scenes::kZigZagScene);
        runUntilScene(w, scenes::kZigZagScene);
    }
    for (int i = 0; i < 60; ++i)
        w.step();
    for (auto _ : state)
        w.frame();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["meshes"] = w.meshesDrawn();
    state.SetLabel(std::to_string(static_cast<int>(w.screenSize().x)) + "x" +
                   std::to_string(static_cast<int>(w.screenSize().y)));
}

void BM_WindowMainMenuFrame(benchmark::State& state) {
    windowFrames(state, false);
}
void BM_WindowZigZagFrame(benchmark::State& state) {
    windowFrames(state, true);
}

void BM_WindowTimeToFirstFrame(benchmark::State& state) {
    if (!display().running()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        auto e = makeEngine();
        e->startScene(0);
        engine::window::WindowDriver w(*e, windowOptions());
        w.frame();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

} // namespace

BENCHMARK(BM_WindowMainMenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_WindowZigZagFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_WindowTimeToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
