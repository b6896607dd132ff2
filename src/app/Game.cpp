#include "app/Game.h"

#include "ads/AdsManager.h"
#include "platform/ads_sdk/SimulatedAdNetwork.h"
#include "platform/analytics_sdk/SimulatedAnalyticsSdk.h"
#include "platform/consent_sdk/SimulatedConsentSdk.h"
#include "platform/engine/DataDirectory.h"
#include "platform/engine/PageSdks.h"
#include "platform/engine/SystemBrowser.h"
#include "platform/engine/prefs/PlayerStore.h"
#include "scenes/Scenes.h"

#include <random>

namespace app {

namespace {

consent::ConsentMode consentMode(ConsentChoice c) {
    switch (c) {
    case ConsentChoice::Decline:
        return consent::ConsentMode::Decline;
    case ConsentChoice::UpdateError:
        return consent::ConsentMode::UpdateError;
    case ConsentChoice::FormError:
        return consent::ConsentMode::FormError;
    case ConsentChoice::Accept:
        break;
    }
    return consent::ConsentMode::Accept;
}

ads::AdNetworkSettings adNetworkSettings(const Options& options, engine::Engine& e, const Game& game,
                                         std::uint64_t seed) {
    ads::AdNetworkSettings s;
    for (std::size_t f = 0; f < s.formats.size(); ++f) {
        if (options.adFill[f])
            s.formats[f].fillRate = *options.adFill[f];
        if (options.adLatency[f])
            s.formats[f].loadLatency = *options.adLatency[f];
    }
    // Its own stream, so that ad fills do not shift the game's random draws.
    s.seed = seed ^ 0x5eed'ad5'0000ull;
    s.overlays = &e.overlays();
    s.applicationPause = [&e](bool paused) { e.notifyApplicationPause(paused); };
    s.orientation = [&e] {
        return e.device().portrait() ? ads::Orientation::Portrait : ads::Orientation::Landscape;
    };
    s.logFile = game.dataDir / "ads.log";
    s.onLogProblem = [log = game.log](const std::string& problem) { log->error("Ad network: " + problem); };
    s.networkReachable = [&e] { return e.device().networkReachable(); };
    return s;
}

/// --ads=test and --ads=off set the boot scene's ad manager as its scene data would.
void applyAdsMode(std::vector<engine::SceneEntry>& buildList, AdsMode mode) {
    if (mode == AdsMode::On)
        return;
    for (engine::SceneEntry& entry : buildList) {
        if (entry.index != 0)
            continue;
        entry.build = [build = entry.build, mode](engine::Scene& scene) {
            build(scene);
            if (engine::GameObject* o = scene.find("AdsManager"))
                if (auto* manager = o->getComponent<AdsManager>()) {
                    manager->ShowTestAds = mode == AdsMode::Test;
                    manager->advertisingOff = mode == AdsMode::Off;
                }
        };
    }
}

} // namespace

std::unique_ptr<Game> makeGame(const Options& options, std::string& error) {
    auto dataDir = engine::prepareDataDirectory(options.dataDir, error);
    if (!dataDir)
        return nullptr;
    auto game = std::make_unique<Game>();
    game->dataDir = *dataDir;
    game->log = std::make_shared<engine::Log>();
    game->log->setEcho(options.headless ? stdout : stderr);
    game->log->openFile((game->dataDir / "parking.log").string());

    engine::EngineSettings settings;
    settings.log = game->log;
    // Before the consent answer and the ad and event logs are read: the browser's store brings
    // them back from the last visit.
    settings.prefs = engine::openPlayerStore(game->dataDir, *game->log);
    settings.seed = options.seed.value_or(std::random_device{}());
    settings.device.systemMemoryMB = options.deviceRam;
    settings.device.reachability = options.offline
                                       ? engine::NetworkReachability::NotReachable
                                       : engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    game->engine = std::make_unique<engine::Engine>(settings);
    engine::Engine& e = *game->engine;
    // Outside pages: written to the log, and on the desktop opened in the system's browser.
    e.device().setUrlOpener([&e, browser = !options.headless](const std::string& url) {
        e.log().info("Outside page: " + url);
        if (browser && !engine::openInSystemBrowser(url))
            e.log().error("No browser could be started for " + url);
    });

    consent::ConsentSettings consentSettings;
    consentSettings.mode = consentMode(options.consent.value_or(ConsentChoice::Accept));
    consentSettings.stateFile = game->dataDir / "consent.txt";
    consentSettings.onFileProblem = [log = game->log](const std::string& problem) {
        log->error("Consent: " + problem);
    };
    consentSettings.networkReachable = [&e] { return e.device().networkReachable(); };
    // In a window the player answers the form on its overlay, unless --consent answered it.
    if (!options.headless && !options.consent)
        consentSettings.presentForm = [&e](std::function<void(bool)> answer) {
            e.log().info("Consent form shown");
            engine::ConsentOverlay form;
            form.onAnswer = [&e, answer = std::move(answer)](bool accepted) {
                e.log().info(accepted ? "Consent form answered: accepted"
                                      : "Consent form answered: declined");
                answer(accepted);
            };
            e.overlays().showConsent(std::move(form));
        };
    // In a browser, what the page offers (its consent platform, ad provider, analytics) takes the
    // simulation's place; the headless runs keep the simulation everywhere.
    engine::PageSdks page;
    if (!options.headless)
        page = engine::pageSdks(
            e, {options.adProvider, options.ads == AdsMode::On, game->dataDir / "ads.log",
                [log = game->log](const std::string& p) { log->error("Ad network: " + p); }});
    e.setConsent(page.consent ? std::move(page.consent)
                              : std::make_unique<consent::SimulatedConsentSdk>(e.notices(), consentSettings));
    if (page.ads) {
        e.setAds(std::move(page.ads));
    } else {
        auto adNetwork = std::make_unique<ads::SimulatedAdNetwork>(
            e.notices(), adNetworkSettings(options, e, *game, settings.seed));
        game->adNetwork = adNetwork.get();
        e.setAds(std::move(adNetwork));
    }
    if (page.analytics)
        e.setAnalytics(std::move(page.analytics));
    else
        e.setAnalytics(std::make_unique<analytics::SimulatedAnalyticsSdk>(
            analytics::AnalyticsSettings{.dataDir = game->dataDir, .fail = options.analyticsFail}));

    auto buildList = scenes::buildList();
    applyAdsMode(buildList, options.ads);
    e.scenes().setBuildList(std::move(buildList));
    scenes::registerPrefabs(e.prefabs());
    return game;
}

} // namespace app
