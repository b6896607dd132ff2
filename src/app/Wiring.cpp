/*
 * Fills the hooks that the settings leave empty with lambdas over the engine, then gives the
 * engine its consent, ad and analytics SDKs, each taken from the page or else simulated here. Only
 * a simulation leaves a raw pointer in the result; the other pointers stay null, so callers must
 * check them. The deployment, build list, prefabs and level proof are set last.
 */
#include "app/Wiring.h"

#include "app/LevelProof.h"
#include "levels/Catalogue.h"
#include "scenes/Scenes.h"

namespace app {

WiredSdks wireGame(engine::Engine& e, SdkSettings settings, engine::PageSdks page) {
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
    if (page.consent) {
        e.setConsent(std::move(page.consent));
    } else {
        auto consent = std::make_unique<consent::SimulatedConsentSdk>(e.notices(), settings.consent);
        // The pointer is read before the move, which leaves the local `consent` null.
        wired.consent = consent.get();
        e.setConsent(std::move(consent));
    }
    if (page.ads) {
        e.setAds(std::move(page.ads));
    } else {
        // This empties `settings.ads` through the reference `a`, so no ad setting may be read
        // below; the deployment is a separate member.
        auto network = std::make_unique<ads::SimulatedAdNetwork>(e.notices(), std::move(a));
        wired.ads = network.get();
        e.setAds(std::move(network));
    }
    if (page.analytics) {
        e.setAnalytics(std::move(page.analytics));
    } else {
        auto analytics = std::make_unique<analytics::SimulatedAnalyticsSdk>(settings.analytics);
        wired.analytics = analytics.get();
        e.setAnalytics(std::move(analytics));
    }

    e.extension<ads::AdsDeployment>() = settings.deployment;
    e.scenes().setBuildList(scenes::buildList());
    scenes::registerPrefabs(e.prefabs());
    e.extension<levels::DailyProof>().start = startProof;
    return wired;
}

} // namespace app
