#pragma once
// Developer shortcuts (--scene, --level): once the first main menu of the run has started, with
// the selection a fresh menu sets (vehicle 1), the run leaves it for another scene.

#include "app/Options.h"
#include "platform/engine/Engine.h"

#include <functional>
#include <optional>
#include <string>

namespace app {

/// Arms `leave` (which requests a scene load) for the first main menu of the run.
void installMenuJump(engine::Engine& engine, std::function<void(engine::Engine&)> leave);
/// --level: sets the current selection as the menu's screens would, then loads the gameplay scene.
void installLevelJump(engine::Engine& engine, const LevelChoice& choice);
/// --scene: loads the scene with that build index; the zig-zag scene in portrait, as the menu's
/// way there turns the screen.
void installSceneJump(engine::Engine& engine, int index);
/// --scene: the build index of a scene given by name or index, if there is one.
std::optional<int> resolveScene(engine::SceneManager& scenes, const std::string& nameOrIndex);

} // namespace app
