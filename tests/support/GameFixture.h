#pragma once
// A test engine wired as the game wires itself (app::wireGame): the real build list, prefabs and
// simulated SDKs, ready to start at any scene.

#include "platform/ads_sdk/SimulatedAdNetwork.h"
#include "platform/analytics_sdk/SimulatedAnalyticsSdk.h"
#include "platform/consent_sdk/SimulatedConsentSdk.h"
#include "support/TestEngine.h"

namespace testing_support {

struct GameFixtureSettings {
    int deviceRamMB = 4096;
    consent::ConsentSettings consent;
    ads::AdNetworkSettings ads;
};

struct GameFixture : TestEngine {
    explicit GameFixture(GameFixtureSettings settings = {});
    consent::SimulatedConsentSdk* consent = nullptr;
    ads::SimulatedAdNetwork* ads = nullptr;
    /// Events kept in memory.
    analytics::SimulatedAnalyticsSdk* analytics = nullptr;
    /// Runs frames until the named scene is active; false if it is not within `maxSeconds`.
    bool runUntilScene(const std::string& name, double maxSeconds = 30);
};

} // namespace testing_support
