#pragma once
// The one place that wires the SDKs into an engine as the game runs them; the game and the test
// fixture both call it, so the tests cannot drift from the game.

#include "ads/AdsDeployment.h"
#include "platform/ads_sdk/SimulatedAdNetwork.h"
#include "platform/analytics_sdk/SimulatedAnalyticsSdk.h"
#include "platform/consent_sdk/SimulatedConsentSdk.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PageSdks.h"

namespace app {

struct SdkSettings {
    consent::ConsentSettings consent;
    ads::AdNetworkSettings ads;
    analytics::AnalyticsSettings analytics;
    ads::AdsDeployment deployment;
};

/// The simulated SDKs `wireGame` made (none where the page's took their place); the engine owns
/// them.
struct WiredSdks {
    consent::SimulatedConsentSdk* consent = nullptr;
    ads::SimulatedAdNetwork* ads = nullptr;
    analytics::SimulatedAnalyticsSdk* analytics = nullptr;
};

/// Gives `e` its SDKs, the game's build list and prefabs, and the proof of generated levels. What the
/// settings leave unset is wired to the engine: both SDKs see the device's network; the ad network's banners
/// and full-screen ads go on the engine's overlays, pause the application while they cover it and take the
/// device's orientation. The deployment reaches the boot scene as an engine extension.
/// What `page` holds (engine::pageSdks: the browser's page) takes the simulation's place.
WiredSdks wireGame(engine::Engine& e, SdkSettings settings, engine::PageSdks page = {});

} // namespace app
