/*
 * Builds a test engine, plugs simulated consent, ad and analytics SDKs into it, then gives it the
 * game's scenes and prefabs. Each SDK moves into the engine, and the fixture keeps a raw pointer
 * for tests to query, good only while the engine holds that SDK.
 */
#include "support/GameFixture.h"

#include "platform/analytics_sdk/SimulatedAnalyticsSdk.h"
#include "scenes/Scenes.h"

namespace testing_support {

namespace {
// Runs for the base class, before the constructor's body, so of the fixture's settings just the
// memory size is known when the engine is built.
engine::EngineSettings engineSettings(const GameFixtureSettings& s) {
    engine::EngineSettings e;
    e.device.systemMemoryMB = s.deviceRamMB;
    return e;
}
} // namespace

GameFixture::GameFixture(GameFixtureSettings settings) : TestEngine(engineSettings(settings)) {
    // As in the game: both SDKs see the device's network.
    auto reachable = [e = engine.get()] { return e->device().networkReachable(); };
    // A hook the test has set is kept; an empty one gets the engine's own.
    if (!settings.consent.networkReachable)
        settings.consent.networkReachable = reachable;
    if (!settings.ads.networkReachable)
        settings.ads.networkReachable = reachable;
    auto c = std::make_unique<consent::SimulatedConsentSdk>(engine->notices(), settings.consent);
    // Taken before the move below, which leaves `c` null.
    consent = c.get();
    engine->setConsent(std::move(c));
    if (!settings.ads.applicationPause)
        settings.ads.applicationPause = [e = engine.get()](bool paused) {
            e->notifyApplicationPause(paused);
        };
    // As in the game: the network's banners and full-screen ads go on the engine's overlays.
    if (!settings.ads.overlays)
        settings.ads.overlays = &engine->overlays();
    auto a = std::make_unique<ads::SimulatedAdNetwork>(engine->notices(), settings.ads);
    ads = a.get();
    engine->setAds(std::move(a));
    auto an = std::make_unique<analytics::SimulatedAnalyticsSdk>();
    analytics = an.get();
    engine->setAnalytics(std::move(an));
    engine->scenes().setBuildList(scenes::buildList());
    scenes::registerPrefabs(engine->prefabs());
}

bool GameFixture::runUntilScene(const std::string& name, double maxSeconds) {
    return driver.runUntil([&] { return engine->activeScene().name() == name; }, maxSeconds);
}

} // namespace testing_support
