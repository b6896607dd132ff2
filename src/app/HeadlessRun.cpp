/*
 * Steps the game frame by frame and turns the way the run ended into the exit status. A script is
 * parsed before the boot scene starts, so an unreadable one ends the run without a frame. Each
 * pass of the loop checks the limits, renews the tour after a scene load, lets the script and then
 * the tour act, and only then advances the game. A monkey run leaves before all this and uses
 * neither script nor tour.
 */
#include "app/HeadlessRun.h"

#include "app/Autoplay.h"
#include "app/Monkey.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "platform/backend/HeadlessDriver.h"
#include "scenes/Scenes.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>

namespace app {

int runHeadless(Game& game, const Options& options, std::ostream& out, std::ostream& err) {
    engine::Engine& e = *game.engine;
    // This path needs the simulated ad network to be present. Without a given seed the monkey uses
    // 1, separately from the engine's seed, which makeGame() has already chosen.
    if (options.monkey) {
        e.startScene(0);
        return runMonkey(e, *game.adNetwork, options.step, {*options.monkey, options.seed.value_or(1)}, out,
                         err);
    }
    engine::HeadlessDriver driver(e, options.step);

    std::unique_ptr<ScriptRunner> script;
    if (options.script) {
        ScriptParse parsed;
        if (*options.script == "-") {
            parsed = parseScript(std::cin);
        } else {
            std::ifstream file(*options.script);
            if (!file) {
                err << "parking: cannot read script " << *options.script << '\n';
                return 2;
            }
            parsed = parseScript(file);
        }
        if (parsed.error) {
            err << "parking: script " << *options.script << ", " << *parsed.error << '\n';
            return 2;
        }
        script = std::make_unique<ScriptRunner>(e, std::move(parsed.commands), out);
    }

    driver.start(0);
    std::unique_ptr<ScriptRunner> tour;
    // No count of loads equals -1, so the first pass treats the boot scene as newly loaded.
    int seenLoads = -1;
    int menuLoads = 0;
    long frames = 0;
    const long frameLimit = options.frames.value_or(-1);
    // Rounded, not truncated: 0.3 seconds at a step of 0.1 divides to just under 3 in floating
    // point and would lose a frame. Here too, -1 means no limit.
    const long secondsLimit = options.seconds ? std::lround(*options.seconds / options.step) : -1;

    for (;;) {
        if ((frameLimit >= 0 && frames >= frameLimit) || (secondsLimit >= 0 && frames >= secondsLimit))
            return 0;
        if (e.device().quitRequested())
            return 0;

        if (e.scenes().loadsCompleted() != seenLoads) {
            seenLoads = e.scenes().loadsCompleted();
            if (options.autoplay) {
                installBots(e, options);
                // A shortcut's jump replaces the menu's first tour; a menu reached again (--scene
                // 0 or 1 leads back to it) plays the tour, so that the run ends.
                const bool atMenu = e.activeScene().name() == scenes::kMainMenuScene;
                menuLoads += atMenu ? 1 : 0;
                const bool jumping = (options.level || options.scene) && atMenu && menuLoads == 1;
                auto parsed = parseScript(jumping ? std::string() : tourFor(e.activeScene().name()));
                // The previous tour is dropped even if it was still running.
                tour = parsed.commands.empty()
                           ? nullptr
                           : std::make_unique<ScriptRunner>(e, std::move(parsed.commands), out);
            }
        }

        for (ScriptRunner* runner : {script.get(), tour.get()}) {
            if (!runner)
                continue;
            switch (runner->resume()) {
            case ScriptRunner::State::Failed:
                err << "parking: script failed at " << runner->failure() << '\n';
                return 1;
            case ScriptRunner::State::Finished:
                // Only the script's end stops the run. A finished tour stays in place and is
                // resumed on every pass until the next load replaces it.
                if (runner == script.get())
                    return 0;
                break;
            case ScriptRunner::State::Ended:
                return 0;
            case ScriptRunner::State::Running:
                break;
            }
        }

        driver.frame();
        ++frames;
    }
}

} // namespace app
