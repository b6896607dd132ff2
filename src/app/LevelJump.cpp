/*
 * Waits at the end of each frame until the main menu has run for two frames, then writes the
 * chosen mode, level and vehicle into the selection and loads scene 2. The done flag makes this
 * happen once per installation.
 */
#include "app/LevelJump.h"

#include "menu/Mainmenu2.h"
#include "scenes/Scenes.h"

#include <memory>

namespace app {

void installLevelJump(engine::Engine& engine, LevelChoice choice) {
    struct State {
        bool done = false;
        int loads = -1;
        int framesInScene = 0;
    };
    auto state = std::make_shared<State>();
    engine.addEndOfFrameHandler([&engine, choice, state] {
        if (state->done)
            return;
        if (engine.scenes().loadsCompleted() != state->loads) {
            state->loads = engine.scenes().loadsCompleted();
            state->framesInScene = 0;
        }
        // After the menu's own start, which chooses vehicle 1.
        if (engine.activeScene().name() != scenes::kMainMenuScene || ++state->framesInScene < 2)
            return;
        // Set before the load request, so the choice is in place whenever the new scene starts.
        Mainmenu2::modeno = choice.mode;
        Mainmenu2::levelNo = choice.level;
        Mainmenu2::carNumber = choice.vehicle;
        engine.scenes().loadScene(2);
        state->done = true;
    });
}

} // namespace app
