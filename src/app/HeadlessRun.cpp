#include "app/HeadlessRun.h"

#include "app/Autoplay.h"
#include "app/LevelJump.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "platform/backend/HeadlessDriver.h"
#include "scenes/Scenes.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <memory>

namespace app {

namespace {

const engine::SceneEntry* resolveScene(engine::SceneManager& scenes, const std::string& nameOrIndex) {
    int index;
    auto [p, ec] = std::from_chars(nameOrIndex.data(), nameOrIndex.data() + nameOrIndex.size(), index);
    if (ec == std::errc() && p == nameOrIndex.data() + nameOrIndex.size())
        return scenes.entry(index);
    return scenes.entry(nameOrIndex);
}

} // namespace

int runHeadless(Game& game, const Options& options, std::ostream& out, std::ostream& err) {
    engine::Engine& e = *game.engine;
    engine::HeadlessDriver driver(e, options.step);

    const engine::SceneEntry* jumpTo = nullptr;
    if (options.scene) {
        jumpTo = resolveScene(e.scenes(), *options.scene);
        if (!jumpTo) {
            err << "parking: no scene '" << *options.scene << "' (scenes: 0-"
                << e.scenes().buildList().size() - 1 << " or a name)\n";
            return 2;
        }
    }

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

    if (options.level)
        installLevelJump(e, *options.level);
    driver.start(0);
    std::unique_ptr<ScriptRunner> tour;
    int seenLoads = -1;
    long sceneFrames = 0;
    long frames = 0;
    const long frameLimit = options.frames.value_or(-1);
    const long secondsLimit = options.seconds ? static_cast<long>(*options.seconds / options.step + 0.5) : -1;

    for (;;) {
        if ((frameLimit >= 0 && frames >= frameLimit) || (secondsLimit >= 0 && frames >= secondsLimit))
            return 0;
        if (e.device().quitRequested())
            return 0;

        if (e.scenes().loadsCompleted() != seenLoads) {
            seenLoads = e.scenes().loadsCompleted();
            sceneFrames = 0;
            if (options.autoplay) {
                installBots(e, options);
                // With --level the jump replaces the menu's tour.
                const bool jumping = options.level && e.activeScene().name() == scenes::kMainMenuScene;
                auto parsed = parseScript(jumping ? std::string() : tourFor(e.activeScene().name()));
                tour = parsed.commands.empty()
                           ? nullptr
                           : std::make_unique<ScriptRunner>(e, std::move(parsed.commands), out);
            }
        }
        // The shortcut leaves from the main menu once it has started, with the selection it sets.
        if (jumpTo && e.activeScene().name() == scenes::kMainMenuScene && sceneFrames >= 1) {
            e.scenes().loadScene(jumpTo->index);
            jumpTo = nullptr;
        }

        for (ScriptRunner* runner : {script.get(), tour.get()}) {
            if (!runner)
                continue;
            switch (runner->resume()) {
            case ScriptRunner::State::Failed:
                err << "parking: script failed at " << runner->failure() << '\n';
                return 1;
            case ScriptRunner::State::Finished:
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
        ++sceneFrames;
    }
}

} // namespace app
