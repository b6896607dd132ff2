/*
 * Finds the component that does the work on the object it is handed and passes one call or value
 * on to it, so callers need to hold only game objects. An object without the component is treated
 * like a null one: commands do nothing and queries give 0 or false. Control type and traffic go
 * through objects looked up from the engine instead.
 */
#include "gameplay/VehicleLink.h"

#include "platform/engine/Engine.h"
#include "platform/engine/render/Render.h"
#include "platform/traffic/TrafficManager.h"
#include "platform/traffic/TrafficSpawner.h"
#include "platform/vehicle/DriverControls.h"
#include "platform/vehicle/DrivingCamera.h"
#include "platform/vehicle/VehicleController.h"

namespace gameplay {

namespace {
// Null stands for both no vehicle and a vehicle without a controller, so callers need a single
// test.
engine::VehicleController* controllerOf(engine::GameObject* vehicle) {
    return vehicle ? vehicle->getComponent<engine::VehicleController>() : nullptr;
}
} // namespace

void startEngine(engine::GameObject* vehicle) {
    if (auto* c = controllerOf(vehicle))
        c->startEngine();
}

void killEngine(engine::GameObject* vehicle) {
    if (auto* c = controllerOf(vehicle))
        c->killEngine();
}

float currentSpeed(engine::GameObject* vehicle) {
    auto* c = controllerOf(vehicle);
    return c ? c->currentSpeed() : 0;
}

float forwardSpeed(engine::GameObject* vehicle) {
    auto* c = controllerOf(vehicle);
    return c ? c->forwardSpeed() : 0;
}

bool inReverse(engine::GameObject* vehicle) {
    auto* c = controllerOf(vehicle);
    return c && c->gear() == engine::Gear::Reverse;
}

void setTopSpeed(engine::GameObject* vehicle, float kmh) {
    if (auto* c = controllerOf(vehicle))
        c->topSpeed = kmh;
}

void setControlType(engine::Engine& engine, int type) {
    engine::DriverControls::of(engine).setControlType(type);
}

void nextCameraMode(engine::GameObject* vehicleCam) {
    if (auto* cam = vehicleCam ? vehicleCam->getComponent<engine::DrivingCamera>() : nullptr)
        cam->nextMode();
}

void setCameraView(engine::GameObject* vehicleCam, bool on) {
    if (!vehicleCam)
        return;
    // A driving camera switches its own view; the plain Camera is used only on an object without
    // one.
    if (auto* cam = vehicleCam->getComponent<engine::DrivingCamera>())
        cam->setView(on);
    else if (auto* camera = vehicleCam->getComponent<engine::Camera>())
        camera->setEnabled(on);
}

// The player is handed to the manager before any spawner is released, and a player already set is
// kept. Spawners are released even when no manager or player vehicle is found.
void letTrafficSpawn(engine::Engine& engine) {
    // Traffic keeps its distance from the player's vehicle, which is chosen by now.
    if (engine::TrafficManager* manager = engine::TrafficManager::of(engine); manager && !manager->player)
        if (engine::VehicleController* player = engine::DriverControls::of(engine).playerVehicle())
            manager->player = player->gameObject().ref();
    engine.forEachObject([](engine::GameObject& o) {
        for (auto* spawner : o.getComponents<engine::TrafficSpawner>())
            spawner->canSpawn = true;
    });
}

} // namespace gameplay
