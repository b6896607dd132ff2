// The parking executable: the game in a window, a headless run, or the prefs command.

#include "app/Game.h"
#include "app/HeadlessRun.h"
#include "app/MenuJump.h"
#include "app/Options.h"
#include "app/PrefsCommand.h"
#include "platform/backend/window/PlatformSeams.h"
#include "platform/backend/window/WindowDriver.h"
#include "platform/engine/DataDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::parseOptions(args);
    if (parsed.error) {
        std::cerr << "parking: " << *parsed.error << '\n';
        return 2;
    }
    app::Options& options = parsed.options;
    if (options.monkey && !options.seed)
        options.seed = 1; // a monkey run is always one that can be replayed
    if (options.help) {
        app::printHelp(std::cout);
        return 0;
    }

    if (options.prefsCommand) {
        if (auto problem = app::checkPrefsCommand(*options.prefsCommand)) {
            std::cerr << *problem;
            return 2;
        }
        std::string error;
        auto dataDir = engine::prepareDataDirectory(options.dataDir, error);
        if (!dataDir) {
            std::cerr << "parking: " << error << '\n';
            return 1;
        }
        return app::runPrefsCommand(*options.prefsCommand, *dataDir, std::cout, std::cerr);
    }

    if (!options.headless) {
        if (!engine::window::displayAvailable()) {
            std::cerr << "parking: no display is available for a window.\n"
                         "Run without one instead, for example:\n"
                         "  ./play --headless --autoplay\n"
                         "  ./play --headless --script FILE\n";
            return 1;
        }
    }

    // A tour plays a fixed story (a purchase refused for want of coins, ...): it runs on a
    // fresh data directory of its own unless one is given, and leaves the player's save alone.
    std::optional<std::filesystem::path> tourDir;
    if (options.autoplay && !options.dataDir) {
        char pattern[] = "/tmp/parking-autoplay-XXXXXX";
        if (const char* made = mkdtemp(pattern))
            options.dataDir = tourDir = made;
    }
    struct RemoveTourDir {
        std::optional<std::filesystem::path>& dir;
        ~RemoveTourDir() {
            std::error_code ec;
            if (dir)
                std::filesystem::remove_all(*dir, ec);
        }
    } removeTourDir{tourDir};

    std::string error;
    auto game = app::makeGame(options, error);
    if (!game) {
        std::cerr << "parking: " << error << '\n';
        return 2;
    }
    if (options.scene) {
        auto index = app::resolveScene(game->engine->scenes(), *options.scene);
        if (!index) {
            std::cerr << "parking: no scene '" << *options.scene << "' (scenes: 0-"
                      << game->engine->scenes().buildList().size() - 1 << " or a name)\n";
            return 2;
        }
        app::installSceneJump(*game->engine, *index);
    }
    if (options.level)
        app::installLevelJump(*game->engine, *options.level);
    if (options.headless)
        return app::runHeadless(*game, options, std::cout, std::cerr);
    engine::window::WindowOptions window;
    window.step = options.step;
    window.frames = options.frames;
    window.seconds = options.seconds;
    window.screenshot = options.screenshot;
    int status = engine::window::runWindow(*game->engine, window, std::cerr);
    if (engine::window::framesGoOnAfterReturn()) {
        // The page's animation frames play on after main returns: the game and its files stay.
        static_cast<void>(game.release());
        tourDir.reset();
    }
    return status;
}
