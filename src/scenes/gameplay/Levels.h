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

/// The paints of parked cars, 0 to 4 (others wrap).
kit::Color parkedPaint(int paint);
/// `forward` metres from `centre` along heading `yaw`.
kit::Vec2 along(kit::Vec2 centre, float yaw, float forward);
/// The car-parking intro camera, circling the finish pose `m.finishPose` at `centre`.
void introCamera(kit::GameObject& level, LevelMarkers& m, kit::Vec2 centre);

/// A traffic light at a stop line: its lamps, tagged "RedSignal", "YellowSignal" and
/// "GreenSignal", are trigger volumes across the lane (`stopLine`) with their lights on a pole.
void buildTrafficLight(kit::GameObject& level, kit::Vec2 stopLine, kit::Vec2 pole);

} // namespace scenes::gameplay_scene
