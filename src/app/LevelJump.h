#pragma once
// --level: once the main menu has started, the current selection is set as the menu's screens
// would set it and the gameplay scene is loaded.

#include "app/Options.h"
#include "platform/engine/Engine.h"

namespace app {

/// Arms the jump for the first main menu of the run.
void installLevelJump(engine::Engine& engine, LevelChoice choice);

} // namespace app
