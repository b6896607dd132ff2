/*
 * Turns the command line's options into an engine with its services attached. The order matters:
 * the data directory comes first because the log, the preferences, the consent state and the ad
 * log live in it, then the log that later steps report to, then the engine, and last the SDKs that
 * wireGame() attaches to it. Callbacks given out on the way hold the log by shared pointer and the
 * engine by reference.
 */
#include "app/Game.h"

#include "app/Wiring.h"
#include "platform/engine/DataDirectory.h"
#include "platform/engine/SystemBrowser.h"
#include "platform/engine/prefs/PlayerStore.h"

#include <random>

namespace app {

namespace {

// Accept leaves the switch for the return at the end, which also covers a value outside the
// enumerators. Without a default label, a compiler can warn when a new choice is not handled.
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

ads::AdNetworkSettings adNetworkSettings(const Options& options, const Game& game, std::uint64_t seed) {
    ads::AdNetworkSettings s;
    // An option that was not given leaves the format's default alone. The same index is used for
    // the settings and both option arrays, so all must list the formats in the same order.
    for (std::size_t f = 0; f < s.formats.size(); ++f) {
        if (options.adFill[f])
            s.formats[f].fillRate = *options.adFill[f];
        if (options.adLatency[f])
            s.formats[f].loadLatency = *options.adLatency[f];
    }
    // Its own stream, so that ad fills do not shift the game's random draws.
    s.seed = seed ^ 0x5eed'ad5'0000ull;
    s.logFile = game.dataDir / "ads.log";
    // Holds its own share of the log, so the callback does not depend on the Game object still
    // being there.
    s.onLogProblem = [log = game.log](const std::string& problem) { log->error("Ad network: " + problem); };
    return s;
}

} // namespace

// Returns null only when the data directory cannot be prepared.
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
    // One seed serves the whole run: it is used again below to derive the ad network's, so giving
    // the same seed repeats both streams.
    settings.seed = options.seed.value_or(std::random_device{}());
    settings.device.systemMemoryMB = options.deviceRam;
    settings.device.reachability = options.offline
                                       ? engine::NetworkReachability::NotReachable
                                       : engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    game->engine = std::make_unique<engine::Engine>(settings);
    // The engine lives on the heap, so this reference stays good in the callbacks after the Game
    // has been handed to the caller, for as long as the Game keeps its engine.
    engine::Engine& e = *game->engine;
    // Outside pages: written to the log, and on the desktop opened in the system's browser.
    e.device().setUrlOpener([&e, browser = !options.headless](const std::string& url) {
        e.log().info("Outside page: " + url);
        if (browser && !engine::openInSystemBrowser(url))
            e.log().error("No browser could be started for " + url);
    });

    SdkSettings sdks;
    sdks.consent.mode = consentMode(options.consent.value_or(ConsentChoice::Accept));
    sdks.consent.stateFile = game->dataDir / "consent.txt";
    sdks.consent.onFileProblem = [log = game->log](const std::string& problem) {
        log->error("Consent: " + problem);
    };
    // In a window the player answers the form on its overlay, unless --consent answered it.
    if (!options.headless && !options.consent)
        sdks.consent.presentForm = [&e](std::function<void(bool)> answer) {
            e.log().info("Consent form shown");
            engine::ConsentOverlay form;
            // The answer callback moves into the overlay's handler, because the player may reply
            // long after presentForm has returned.
            form.onAnswer = [&e, answer = std::move(answer)](bool accepted) {
                e.log().info(accepted ? "Consent form answered: accepted"
                                      : "Consent form answered: declined");
                answer(accepted);
            };
            e.overlays().showConsent(std::move(form));
        };
    // Reads the data directory and the log from the game, so both must be set by now.
    sdks.ads = adNetworkSettings(options, *game, settings.seed);
    sdks.analytics = {.dataDir = game->dataDir, .fail = options.analyticsFail};
    // At most one of the two flags is true; any other mode leaves both false.
    sdks.deployment = {.testAds = options.ads == AdsMode::Test, .off = options.ads == AdsMode::Off};
    game->adNetwork = wireGame(e, std::move(sdks)).ads;
    return game;
}

} // namespace app
