/*
 * Builds a level from data under a bare world object and puts the first player vehicle at its
 * start, wired with only its body, controller and collision rules.
 */
#include "scenes/gameplay/ProofWorld.h"

#include "scenes/gameplay/DataLevel.h"
#include "scenes/gameplay/Parts.h"

#include "core/CurrentSelection.h"
#include "platform/vehicle/VehicleController.h"

namespace scenes {

engine::GameObject& buildProofWorld(engine::Scene& scene, const levels::Level& level) {
    // The rules count hits and park the car as in a car-parking level.
    core::selection(scene.engine()).modeno = 2;
    engine::GameObject& world = scene.createObject("World");
    engine::GameObject& mode = world.createChild("Mode2");
    engine::GameObject& built = mode.createChild("Level");
    // Needed only to satisfy the builder; the car's pose comes from the level itself.
    gameplay_scene::LevelMarkers markers;
    gameplay_scene::buildDataLevel(mode, built, markers, level);

    engine::GameObject& car = gameplay_scene::vehicleBody(world, 0);
    gameplay_scene::vehicleDrive(car, 0).startEngine();
    car.addComponent<CollisionControl2>();
    car.transform().setPosition({level.start.x, 0, level.start.y});
    car.transform().setEulerAngles({0, level.startYaw, 0});
    // The body is created inactive, so its components and pose are in place before it goes live.
    car.setActive(true);
    return car;
}

} // namespace scenes
