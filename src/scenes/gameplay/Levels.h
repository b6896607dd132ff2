#pragma once
// The ten levels. Each builder fills its level object and names the markers the controllers
// need: the start pose, and in car parking the finish pose and the intro camera.

#include "gameplay/SceneRefs.h"
#include "scenes/gameplay/Kit.h"

namespace scenes::gameplay_scene {

struct LevelMarkers {
    gameplay::ObjectRef start, finishPose, introCam;
};

void buildStopLevel(kit::GameObject& level, LevelMarkers& m);
void buildSlowLevel(kit::GameObject& level, LevelMarkers& m);
void buildLaneLevel(kit::GameObject& level, LevelMarkers& m);
void buildSignalLevel(kit::GameObject& level, LevelMarkers& m);
void buildIndicatorLevel(kit::GameObject& level, LevelMarkers& m);

void buildParkingLevel1(kit::GameObject& level, LevelMarkers& m);
void buildParkingLevel2(kit::GameObject& level, LevelMarkers& m);
void buildParkingLevel3(kit::GameObject& level, LevelMarkers& m);
void buildParkingLevel4(kit::GameObject& level, LevelMarkers& m);
void buildParkingLevel5(kit::GameObject& level, LevelMarkers& m);

/// A traffic light at a stop line: its lamps, tagged "RedSignal", "YellowSignal" and
/// "GreenSignal", are trigger volumes across the lane (`stopLine`) with their lights on a pole.
void buildTrafficLight(kit::GameObject& level, kit::Vec2 stopLine, kit::Vec2 pole);

} // namespace scenes::gameplay_scene
