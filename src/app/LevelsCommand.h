#pragma once
// `parking levels`: one line per car-parking level, the day's included, and the checks and the
// file watch that --level and --level-file need.

#include "app/Options.h"

#include "platform/engine/Engine.h"

#include <optional>
#include <ostream>
#include <string>

namespace app {

/// Prints "ID  WORLD  NAME  LESSON" per level and the files that could not be read (to `err`);
/// status 1 when any could not.
int runLevelsCommand(const Options& options, std::ostream& out, std::ostream& err);
/// Why the level --level or --level-file names cannot be played, if it cannot.
std::optional<std::string> levelProblem(engine::Engine& engine, const LevelChoice& choice);
/// In the window: loads the gameplay scene again whenever the level file's time changes.
void installLevelFileWatch(engine::Engine& engine, const std::string& path);

} // namespace app
