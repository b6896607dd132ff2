#pragma once
// A run without a window: the boot scene onwards on the fixed step, until a limit, the end of
// the tour or script, or the game quits.

#include "app/Game.h"
#include "app/Options.h"

#include <ostream>

namespace app {

/// Returns the process exit status: 0 for a run that ended normally, 1 for a failed script,
/// 2 for a bad scene name.
int runHeadless(Game& game, const Options& options, std::ostream& out, std::ostream& err);

} // namespace app
