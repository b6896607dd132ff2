#pragma once
// The process-wide values the game keeps as class statics (current selection, hit counter,
// controllers' instance references), reset together for tests and fresh runs.

namespace scenes {

void resetGameStatics();

} // namespace scenes
