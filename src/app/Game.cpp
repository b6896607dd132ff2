#include "app/Game.h"

#include "platform/ads_sdk/SimulatedAdNetwork.h"
#include "platform/analytics_sdk/SimulatedAnalyticsSdk.h"
#include "platform/consent_sdk/SimulatedConsentSdk.h"
#include "platform/engine/DataDirectory.h"
#include "platform/engine/prefs/SqlitePreferenceStore.h"
#include "scenes/GameStatics.h"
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
    settings.prefs = std::make_shared<engine::SqlitePreferenceStore>(
        game->dataDir / engine::SqlitePreferenceStore::fileName, *game->log);
    settings.seed = options.seed.value_or(std::random_device{}());
    settings.device.systemMemoryMB = options.deviceRam;
    settings.device.reachability = options.offline
                                       ? engine::NetworkReachability::NotReachable
                                       : engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    game->engine = std::make_unique<engine::Engine>(settings);
    engine::Engine& e = *game->engine;

    consent::ConsentSettings consentSettings;
    consentSettings.mode = consentMode(options.consent);
    consentSettings.stateFile = game->dataDir / "consent.txt";
    e.setConsent(std::make_unique<consent::SimulatedConsentSdk>(e.notices(), consentSettings));
    e.setAds(std::make_unique<ads::SimulatedAdNetwork>(e.notices()));
    e.setAnalytics(std::make_unique<analytics::SimulatedAnalyticsSdk>(
        analytics::AnalyticsSettings{.dataDir = game->dataDir, .fail = options.analyticsFail}));

    scenes::resetGameStatics();
    e.scenes().setBuildList(scenes::buildList());
    scenes::registerPrefabs(e.prefabs());
    return game;
}

} // namespace app
