/*
 * Builds a test engine with the requested memory size, wires the game into it, and keeps the
 * pointers to the simulated SDKs that the wiring returns.
 */
#include "support/GameFixture.h"

#include "app/Wiring.h"

namespace testing_support {

namespace {
engine::EngineSettings engineSettings(const GameFixtureSettings& s) {
    engine::EngineSettings e;
    e.device.systemMemoryMB = s.deviceRamMB;
    return e;
}
} // namespace

GameFixture::GameFixture(GameFixtureSettings settings) : TestEngine(engineSettings(settings)) {
    // The base constructor has already built the engine and read the memory size, so the consent
    // and ad settings can be moved out here.
    app::WiredSdks wired = app::wireGame(*engine, {.consent = std::move(settings.consent),
                                                   .ads = std::move(settings.ads),
                                                   .analytics = {},
                                                   .deployment = {}});
    consent = wired.consent;
    ads = wired.ads;
    analytics = wired.analytics;
}

bool GameFixture::runUntilScene(const std::string& name, double maxSeconds) {
    // Looks up the active scene anew at each check, since a load can replace it.
    return driver.runUntil([&] { return engine->activeScene().name() == name; }, maxSeconds);
}

} // namespace testing_support
