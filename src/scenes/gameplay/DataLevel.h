#pragma once
// A car-parking level from data (a level file, the daily generator) built with the level kit.

#include "levels/Level.h"
#include "scenes/gameplay/Levels.h"

namespace scenes::gameplay_scene {

/// Fills `mode` with the level's lot (surface, walls) and `level` with its bay, objects, traffic
/// and route, naming its markers in `m`.
void buildDataLevel(kit::GameObject& mode, kit::GameObject& level, LevelMarkers& m, const levels::Level& l);

} // namespace scenes::gameplay_scene
