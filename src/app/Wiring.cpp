#include "app/Wiring.h"

#include "scenes/Scenes.h"

namespace app {

WiredSdks wireGame(engine::Engine& e, SdkSettings settings) {
    auto reachable = [&e] { return e.device().networkReachable(); };
    if (!settings.consent.networkReachable)
        settings.consent.networkReachable = reachable;
    ads::AdNetworkSettings& a = settings.ads;
    if (!a.networkReachable)
        a.networkReachable = reachable;
    if (!a.overlays)
        a.overlays = &e.overlays();
    if (!a.applicationPause)
        a.applicationPause = [&e](bool paused) { e.notifyApplicationPause(paused); };
    if (!a.orientation)
        a.orientation = [&e] {
            return e.device().portrait() ? ads::Orientation::Portrait : ads::Orientation::Landscape;
        };

    WiredSdks wired;
    auto consent = std::make_unique<consent::SimulatedConsentSdk>(e.notices(), settings.consent);
    wired.consent = consent.get();
    e.setConsent(std::move(consent));
    auto network = std::make_unique<ads::SimulatedAdNetwork>(e.notices(), std::move(a));
    wired.ads = network.get();
    e.setAds(std::move(network));
    auto analytics = std::make_unique<analytics::SimulatedAnalyticsSdk>(settings.analytics);
    wired.analytics = analytics.get();
    e.setAnalytics(std::move(analytics));

    e.extension<ads::AdsDeployment>() = settings.deployment;
    e.scenes().setBuildList(scenes::buildList());
    scenes::registerPrefabs(e.prefabs());
    return wired;
}

} // namespace app
