#pragma once
// The scripted tour of --autoplay: for each scene, a script in the same language as --script,
// run from the moment the scene loads; a scene without one just runs until the next load.

#include "app/Options.h"
#include "platform/engine/Engine.h"

#include <string>
#include <string_view>

namespace app {

/// Adds the players that a scene's tour needs (a bot that taps, an autopilot) to the scene
/// that has just loaded.
void installBots(engine::Engine& engine, const Options& options);

/// The tour's script for the scene, or "" when the tour only waits there.
std::string tourFor(std::string_view sceneName);

} // namespace app
