#include "scenes/gameplay/Kit.h"
#include "scenes/gameplay/Parts.h"

#include "gameplay/BlinkObject.h"
#include "gameplay/VehicleChildren.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics/Physics.h"
#include "platform/vehicle/VehicleController.h"

#include <array>

namespace scenes::gameplay_scene {

using namespace kit;

namespace {

struct VehicleLook {
    const char* name;
    Vec3 size; // width, body height, length
    Color paint;
    float topSpeed; // km/h
};

// Vehicle 1 is the starter car; 2 to 5 are bought in the garage and grow in size.
constexpr std::array<VehicleLook, 5> kVehicles = {{
    {"Car1", {2.0f, 0.8f, 4.4f}, {0.85f, 0.15f, 0.15f, 1}, 90},
    {"Car2", {2.1f, 0.9f, 4.7f}, {0.15f, 0.35f, 0.85f, 1}, 95},
    {"Car3", {2.2f, 1.0f, 5.2f}, {0.95f, 0.75f, 0.1f, 1}, 100},
    {"Car4", {2.3f, 1.2f, 5.4f}, {0.9f, 0.9f, 0.92f, 1}, 90},
    {"Car5", {2.4f, 1.3f, 6.0f}, {0.2f, 0.6f, 0.3f, 1}, 85},
}};

// Children the rules address by index: 0 the parked view (a glow round the car and a camera
// that shows it while the driving camera is off after parking), 1 the vehicle's own view, 3 the
// engine sound (silenced on the failing hit), 9 the running-engine effects; 8 is the exhaust.
engine::GameObject& buildVehicle(engine::GameObject& parent, const VehicleLook& look) {
    GameObject& car = node(parent, look.name);
    car.setTag("Vehicle");
    car.setActive(false);
    auto& body = car.addComponent<engine::Rigidbody>();
    body.mass = 1200;
    body.angularDrag = 2;
    car.addComponent<engine::BoxCollider>().size = {look.size.x, 1.5f, look.size.z};

    GameObject& parked = node(car, "ParkedView");
    parked.setActive(false);
    patch(parked, "Glow", {}, {look.size.x + 1, look.size.z + 1}, colors::good, 0, 0.03f);
    GameObject& parkedCam = node(parked, "Camera", {-6, 7, -10});
    parkedCam.addComponent<engine::Camera>().depth = 2;
    parkedCam.transform().lookAt({0, 0.5f, 0});
    GameObject& ownView = node(car, "OwnView", {0, 1.4f, 0.2f});
    ownView.addComponent<engine::Camera>().depth = 3;
    ownView.setActive(false);
    GameObject& model = node(car, "Model");
    block(model, "Body", {0, 0.3f + look.size.y * 0.5f, 0}, look.size, look.paint, 0, false);
    block(model, "Cabin", {0, 0.3f + look.size.y + 0.3f, -look.size.z * 0.08f},
          {look.size.x * 0.9f, 0.6f, look.size.z * 0.5f}, {0.75f, 0.85f, 0.95f, 1}, 0, false);
    for (int i = 0; i < 4; ++i)
        block(model, "Wheel" + std::to_string(i),
              {(i % 2 ? 0.5f : -0.5f) * look.size.x, 0.35f, (i < 2 ? 0.32f : -0.32f) * look.size.z},
              {0.3f, 0.7f, 0.7f}, engine::Color::black(), 0, false);
    GameObject& engineSound = node(car, "EngineSound");
    auto& idle = engineSound.addComponent<engine::AudioSource>();
    idle.clip = "engine_idle";
    idle.loop = true;
    GameObject& lights = node(car, "Headlights");
    block(lights, "Left", {-look.size.x * 0.35f, 0.7f, look.size.z * 0.5f}, {0.4f, 0.2f, 0.05f},
          {1, 1, 0.8f, 1}, 0, false);
    block(lights, "Right", {look.size.x * 0.35f, 0.7f, look.size.z * 0.5f}, {0.4f, 0.2f, 0.05f},
          {1, 1, 0.8f, 1}, 0, false);
    node(car, "BrakeLights");
    for (const char* side : {"IndicatorLeft", "IndicatorRight"}) {
        const float x = (side[9] == 'L' ? -0.45f : 0.45f) * look.size.x;
        GameObject& lamp = node(car, side);
        block(lamp, "Front", {x, 0.7f, look.size.z * 0.5f}, {0.2f, 0.15f, 0.05f}, colors::cone, 0, false);
        block(lamp, "Back", {x, 0.7f, -look.size.z * 0.5f}, {0.2f, 0.15f, 0.05f}, colors::cone, 0, false);
    }
    GameObject& smoke = block(car, "Exhaust", {look.size.x * 0.3f, 0.3f, -look.size.z * 0.5f - 0.3f},
                              {0.3f, 0.3f, 0.5f}, {0.7f, 0.7f, 0.7f, 0.5f}, 0, false);
    smoke.setActive(false);
    GameObject& running = node(car, "EngineRunning");
    running.setActive(false);
    auto& loop = running.addComponent<engine::AudioSource>();
    loop.clip = "engine_run";
    loop.loop = true;
    loop.playOnAwake = true;

    auto& controller = car.addComponent<engine::VehicleController>();
    controller.topSpeed = look.topSpeed;
    controller.wheelBase = look.size.z * 0.6f;
    controller.lowBeams = lights.ref();
    controller.leftIndicatorLamps = car.child(gameplay::vehicleChild::IndicatorLeft)->ref();
    controller.rightIndicatorLamps = car.child(gameplay::vehicleChild::IndicatorRight)->ref();
    car.addComponent<CollisionControl2>().CarSmoke = smoke.ref();
    car.addComponent<BlinkObject>().blinkMat.color = colors::highlight;
    return car;
}

} // namespace

void buildVehicles(engine::Scene& scene, Controllers& c) {
    GameObject& root = scene.createObject("Vehicles");
    gameplay::ObjectRef* slots[] = {&c.cars.Car1, &c.cars.Car2, &c.cars.Car3, &c.cars.Car4, &c.cars.Car5};
    for (std::size_t i = 0; i < kVehicles.size(); ++i)
        *slots[i] = buildVehicle(root, kVehicles[i]).ref();
}

void wireCollisionRules(Controllers& c) {
    engine::Scene& scene = c.game.gameObject().scene();
    auto find = [&](const char* path) { return gameplay::ObjectRef(scene.find(path)->ref()); };
    for (GameObject* car :
         {c.cars.Car1.get(), c.cars.Car2.get(), c.cars.Car3.get(), c.cars.Car4.get(), c.cars.Car5.get()}) {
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
