#pragma once
// Where the game reaches the vehicle package: engine, speed, control type and driving camera.
// Every call takes the vehicle (or camera) object and does nothing for a null one.

#include "platform/engine/GameObject.h"

namespace engine {
class Engine;
}

namespace gameplay {

void startEngine(engine::GameObject* vehicle);
/// A stopped engine ignores throttle until started again.
void killEngine(engine::GameObject* vehicle);
/// Current speed in km/h (0 for no vehicle).
float currentSpeed(engine::GameObject* vehicle);
/// Speed along the vehicle's forward axis in km/h, negative when it backs up (0 for no vehicle).
float forwardSpeed(engine::GameObject* vehicle);
/// Whether the vehicle is in reverse gear.
bool inReverse(engine::GameObject* vehicle);
void setTopSpeed(engine::GameObject* vehicle, float kmh);
/// The on-screen control type, process-wide: 0 touch-screen buttons, 2 steering wheel.
void setControlType(engine::Engine& engine, int type);
/// The driving camera moves on to its next mode.
void nextCameraMode(engine::GameObject* vehicleCam);
/// Switches the driving camera's view on or off (its cameras draw or not).
void setCameraView(engine::GameObject* vehicleCam, bool on);
/// Lets the traffic spawners of the scene create traffic vehicles, around the player's vehicle.
void letTrafficSpawn(engine::Engine& engine);

} // namespace gameplay
