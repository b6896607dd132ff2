#pragma once
// Builds the engine with the services the command line asks for: the data directory, the
// preference store, the log, the device's settings and the simulated SDKs.

#include "app/Options.h"
#include "platform/ads_sdk/SimulatedAdNetwork.h"
#include "platform/engine/Engine.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace app {

struct Game {
    std::filesystem::path dataDir;
    std::shared_ptr<engine::Log> log;
    std::unique_ptr<engine::Engine> engine;
    /// The engine's simulated ad network, for the window to draw its banners and full-screen ads;
    /// none where the page's ad provider serves the ads.
    ads::SimulatedAdNetwork* adNetwork = nullptr;
};

/// The game ready to start its boot scene, or an error text (a data directory that cannot be
/// made, ...).
std::unique_ptr<Game> makeGame(const Options& options, std::string& error);

} // namespace app
