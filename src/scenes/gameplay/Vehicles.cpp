#include "scenes/VehicleModel.h"
#include "scenes/gameplay/Kit.h"
#include "scenes/gameplay/Parts.h"

#include "gameplay/BlinkObject.h"
#include "gameplay/VehicleChildren.h"
#include "gameplay/aids/HitFeedback.h"
#include "gameplay/looks/ExhaustPuffs.h"
#include "gameplay/looks/VehicleMotion.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics/Physics.h"
#include "platform/vehicle/DrivingCamera.h"
#include "platform/vehicle/VehicleController.h"

#include <array>

namespace scenes::gameplay_scene {

using namespace kit;

namespace {

struct VehicleLook {
    const char* name;
    float topSpeed; // km/h
    // The axles' distance as a share of the length, the steering lock (degrees), the mass (kg)
    // and the engine's and brakes' forces (newtons): together the turning circle and the pull.
    float wheelBaseShare = 0.6f;
    float maxSteerAngle = 25;
    float mass = 1200;
    float engineForce = 7000, brakeForce = 14000;
};

// In the order of the garage's vehicles (their shapes).
constexpr std::array<VehicleLook, 5> kVehicles = {{
    {"Car1", 90},
    {"Car2", 95},
    {"Car3", 100},
    {"Car4", 90},
    {"Car5", 85},
}};
// In the order of kLevelVehicles: a van turning in about 15 m, a truck in about 20 m, both
// slower off the mark than a car.
constexpr std::array<VehicleLook, 2> kLevelLooks = {{
    {"Van", 80, 0.61f, 27, 2400, 11000, 26000},
    {"Truck", 70, 0.55f, 28, 6500, 24000, 60000},
}};

engine::GameObject& body(engine::GameObject& parent, const VehicleLook& look, const VehicleShape& shape) {
    GameObject& car = node(parent, look.name);
    car.setTag("Vehicle");
    car.setActive(false);
    auto& rigidbody = car.addComponent<engine::Rigidbody>();
    rigidbody.mass = look.mass;
    rigidbody.angularDrag = 2;
    car.addComponent<engine::BoxCollider>().setSize({shape.size.x, 1.5f, shape.size.z});
    return car;
}

engine::VehicleController& drive(engine::GameObject& car, const VehicleLook& look,
                                 const VehicleShape& shape) {
    auto& controller = car.addComponent<engine::VehicleController>();
    controller.topSpeed = look.topSpeed;
    controller.wheelBase = shape.size.z * look.wheelBaseShare;
    controller.maxSteerAngle = look.maxSteerAngle;
    controller.engineForce = look.engineForce;
    controller.brakeForce = look.brakeForce;
    return controller;
}

// Children the rules address by index: 0 the parked view (a glow round the car and a camera
// that shows it while the driving camera is off after parking), 1 the vehicle's own view, 3 the
// engine sound (silenced on the failing hit), 9 the running-engine effects; 8 is the exhaust.
engine::GameObject& buildVehicle(engine::GameObject& parent, const VehicleLook& look,
                                 const VehicleShape& shape, float reach = 1) {
    GameObject& car = body(parent, look, shape);

    GameObject& parked = node(car, "ParkedView");
    parked.setActive(false);
    patch(parked, "Glow", {}, {shape.size.x + 1, shape.size.z + 1}, colors::good, 0, 0.03f);
    GameObject& parkedCam = node(parked, "Camera", Vec3{-6, 7, -10} * reach);
    parkedCam.addComponent<engine::Camera>().depth = 2;
    parkedCam.transform().lookAt({0, 0.5f, 0});
    GameObject& ownView = node(car, "OwnView", driverEye(shape));
    ownView.addComponent<engine::Camera>().depth = 3;
    ownView.setActive(false);
    vehicleModel(node(car, "Model"), shape); // its motion reads the controller on the car
    GameObject& engineSound = node(car, "EngineSound");
    auto& idle = engineSound.addComponent<engine::AudioSource>();
    idle.clip = "engine_idle";
    idle.loop = true;
    GameObject& lights = node(car, "Headlights");
    vehicleLamps(lights, shape, LampEnd::Front, vehicleColors::headlamp);
    GameObject& brakeLights = node(car, "BrakeLights");
    vehicleLamps(brakeLights, shape, LampEnd::Tail, vehicleColors::tailLamp);
    for (const char* side : {"IndicatorLeft", "IndicatorRight"}) {
        const float x = (side[9] == 'L' ? -0.45f : 0.45f) * shape.size.x;
        GameObject& lamp = node(car, side);
        block(lamp, "Front", {x, 0.7f, shape.size.z * 0.5f}, {0.2f, 0.15f, 0.05f}, colors::cone, 0, false);
        block(lamp, "Back", {x, 0.7f, -shape.size.z * 0.5f}, {0.2f, 0.15f, 0.05f}, colors::cone, 0, false);
    }
    if (auto* motion = require(car, "Model").getComponent<looks::VehicleMotion>())
        motion->brakeLamps = {brakeLights.child(0)->ref(), brakeLights.child(1)->ref()};
    GameObject& smoke = node(car, "Exhaust", {shape.size.x * 0.3f, 0.3f, -shape.size.z * 0.5f - 0.1f});
    smoke.addComponent<looks::ExhaustPuffs>();
    smoke.setActive(false);
    GameObject& running = node(car, "EngineRunning");
    running.setActive(false);
    auto& loop = running.addComponent<engine::AudioSource>();
    loop.clip = "engine_run";
    loop.loop = true;
    loop.playOnAwake = true;

    auto& controller = drive(car, look, shape);
    controller.lowBeams = lights.ref();
    controller.leftIndicatorLamps = car.child(gameplay::vehicleChild::IndicatorLeft)->ref();
    controller.rightIndicatorLamps = car.child(gameplay::vehicleChild::IndicatorRight)->ref();
    // Before the rules: it sees the hit that ends a run while the vehicle is still in view.
    car.addComponent<aids::HitReporter>();
    car.addComponent<CollisionControl2>().CarSmoke = smoke.ref();
    car.addComponent<BlinkObject>().blinkMat.color = colors::highlight;
    return car;
}

// How much further back the cameras stand for a vehicle longer than a car.
float levelVehicleReach(levels::Vehicle vehicle) {
    return 1 + (levels::vehicleSize(vehicle).y - levels::vehicleSize(levels::Vehicle::Own).y) / 6.5f;
}

} // namespace

engine::GameObject& vehicleBody(engine::GameObject& parent, std::size_t vehicle) {
    return body(parent, kVehicles[vehicle], kDrivenVehicles[vehicle]);
}

engine::VehicleController& vehicleDrive(engine::GameObject& car, std::size_t vehicle) {
    return drive(car, kVehicles[vehicle], kDrivenVehicles[vehicle]);
}

void buildVehicles(engine::Scene& scene, Controllers& c) {
    GameObject& root = scene.createObject("Vehicles");
    gameplay::ObjectRef* slots[] = {&c.cars.Car1, &c.cars.Car2, &c.cars.Car3, &c.cars.Car4, &c.cars.Car5};
    // Entry i of the slots, the looks and the shapes describes the same car. A sixth vehicle
    // therefore needs an entry in all three, or the loop reads past the end of the shorter ones.
    for (std::size_t i = 0; i < kVehicles.size(); ++i)
        *slots[i] = buildVehicle(root, kVehicles[i], kDrivenVehicles[i]).ref();
}

void buildLevelVehicle(engine::Scene& scene, Controllers& c, levels::Vehicle vehicle) {
    if (vehicle == levels::Vehicle::Own)
        return;
    const std::size_t i = static_cast<std::size_t>(vehicle) - 1;
    const float reach = levelVehicleReach(vehicle);
    c.cars.LevelVehicle =
        buildVehicle(require(scene, "Vehicles"), kLevelLooks[i], kLevelVehicles[i], reach).ref();
    if (auto* camera = c.game.VehicleCam ? c.game.VehicleCam->getComponent<engine::DrivingCamera>() : nullptr)
        camera->reach = reach;
}

void wireCollisionRules(Controllers& c) {
    engine::Scene& scene = c.game.gameObject().scene();
    auto find = [&](const char* path) { return gameplay::ObjectRef(require(scene, path).ref()); };
    for (GameObject* car : c.cars.vehicles()) {
        auto& rules = *car->getComponent<CollisionControl2>();
        rules.malevoice = find("Sounds/malevoice");
        rules.femalevoice = find("Sounds/femalevoice");
        rules.goodvoice = find("Sounds/goodvoice");
        rules.notgood = find("Sounds/notgood");
        rules.winsound = find("Sounds/winsound");
        rules.goodpng = find("Canvas/GoodFeedback");
        rules.notgoodpng = find("Canvas/NotGoodFeedback");
    }
}

} // namespace scenes::gameplay_scene
