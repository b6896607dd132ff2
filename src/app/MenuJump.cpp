/*
 * Waits at the end of each frame for the main menu to settle, then runs a one-time action that
 * leaves it. The level and scene shortcuts are both such actions, differing in what they set
 * before they request the load.
 */
#include "app/MenuJump.h"

#include "core/CurrentSelection.h"
#include "scenes/Scenes.h"

#include "platform/engine/NumberParser.h"

#include <memory>

namespace app {

void installMenuJump(engine::Engine& engine, std::function<void(engine::Engine&)> leave) {
    struct State {
        bool done = false;
        int loads = -1;
        int framesInScene = 0;
    };
    // Shared between copies of the handler, so `done` holds for all of them.
    auto state = std::make_shared<State>();
    engine.addEndOfFrameHandler([&engine, leave = std::move(leave), state] {
        if (state->done)
            return;
        // A new load restarts the count, so frames from an earlier visit to the menu do not add
        // up.
        if (engine.scenes().loadsCompleted() != state->loads) {
            state->loads = engine.scenes().loadsCompleted();
            state->framesInScene = 0;
        }
        // After the menu's own start, which chooses vehicle 1.
        if (engine.activeScene().name() != scenes::kMainMenuScene || ++state->framesInScene < 2)
            return;
        leave(engine);
        state->done = true;
    });
}

void installLevelJump(engine::Engine& engine, const LevelChoice& choice) {
    // Captures the choice by value, since the action runs long after this function returns.
    installMenuJump(engine, [choice](engine::Engine& e) {
        core::selection(e).modeno = choice.mode;
        core::selection(e).levelNo = choice.level;
        core::selection(e).carNumber = choice.vehicle;
        core::selection(e).levelId = choice.id;
        e.scenes().loadScene(2);
    });
}

void installSceneJump(engine::Engine& engine, int index) {
    installMenuJump(engine, [index](engine::Engine& e) {
        const engine::SceneEntry* entry = e.scenes().entry(index);
        if (entry && entry->name == scenes::kZigZagScene)
            e.device().setOrientation(engine::ScreenOrientation::Portrait);
        e.scenes().loadScene(index);
    });
}

std::optional<int> resolveScene(engine::SceneManager& scenes, const std::string& nameOrIndex) {
    auto index = engine::parseInt(nameOrIndex);
    // Text that parses as a whole number is taken as an index, never as a name.
    const engine::SceneEntry* entry = index ? scenes.entry(*index) : scenes.entry(nameOrIndex);
    return entry ? std::optional<int>(entry->index) : std::nullopt;
}

} // namespace app
