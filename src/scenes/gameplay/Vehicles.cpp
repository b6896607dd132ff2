#include "scenes/gameplay/Kit.h"
#include "scenes/gameplay/Parts.h"

#include "gameplay/BlinkObject.h"
#include "gameplay/VehicleChildren.h"
#include "gameplay/aids/HitFeedback.h"
#include "gameplay/looks/ExhaustPuffs.h"
#include "gameplay/looks/VehicleMotion.h"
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

// The body as a player reads it at phone size: a body with a bonnet and a boot, a cabin with
// dark windows all round and a roof, four wheels on pivots (the front ones steer, all roll),
// and a soft shadow under it all.
void buildModel(GameObject& car, const VehicleLook& look) {
    const Vec3 s = look.size;
    constexpr Color kGlass{0.12f, 0.16f, 0.22f, 1}, kTyre{0.08f, 0.08f, 0.09f, 1},
        kHub{0.75f, 0.76f, 0.8f, 1};
    GameObject& model = node(car, "Model");
    GameObject& shadow =
        patch(model, "Shadow", {0, 0.02f, 0}, {s.x * 1.5f, s.z * 1.25f}, {0, 0, 0, 0.55f}, 0, 0);
    texture(shadow, "soft_shadow");
    shadow.getComponent<engine::MeshRenderer>()->material.color = {0, 0, 0, 0.55f};
    block(model, "Body", {0, 0.3f + s.y * 0.5f, 0}, s, look.paint, 0, false);
    const float cabinZ = -s.z * 0.08f, cabinLength = s.z * 0.5f, cabinY = 0.3f + s.y + 0.3f;
    block(model, "Cabin", {0, cabinY, cabinZ}, {s.x * 0.86f, 0.6f, cabinLength}, look.paint, 0, false);
    block(model, "Roof", {0, cabinY + 0.32f, cabinZ}, {s.x * 0.88f, 0.06f, cabinLength * 1.02f}, look.paint,
          0, false);
    block(model, "Windscreen", {0, cabinY + 0.02f, cabinZ + cabinLength * 0.5f + 0.01f},
          {s.x * 0.8f, 0.46f, 0.04f}, kGlass, 0, false);
    block(model, "RearWindow", {0, cabinY + 0.02f, cabinZ - cabinLength * 0.5f - 0.01f},
          {s.x * 0.8f, 0.42f, 0.04f}, kGlass, 0, false);
    for (float side : {-1.0f, 1.0f})
        block(model, side < 0 ? "WindowLeft" : "WindowRight",
              {side * (s.x * 0.43f + 0.01f), cabinY + 0.04f, cabinZ}, {0.04f, 0.4f, cabinLength * 0.86f},
              kGlass, 0, false);
    auto& motion = model.addComponent<looks::VehicleMotion>();
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 ? 0.5f : -0.5f) * s.x, z = (i < 2 ? 0.32f : -0.32f) * s.z;
        GameObject& pivot = node(model, "Wheel" + std::to_string(i), {x, 0.35f, z});
        GameObject& tyre = shaped(pivot, "Tyre", engine::MeshShape::Cylinder, {}, {0.7f, 0.3f, 0.7f}, kTyre);
        tyre.transform().setLocalEulerAngles({0, 0, 90});
        shaped(tyre, "Hub", engine::MeshShape::Box, {}, {0.55f, 1.04f, 0.14f}, kHub);
        motion.pivots[static_cast<std::size_t>(i)] = pivot.ref();
        motion.wheels[static_cast<std::size_t>(i)] = tyre.ref();
    }
}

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
    buildModel(car, look);
    GameObject& engineSound = node(car, "EngineSound");
    auto& idle = engineSound.addComponent<engine::AudioSource>();
    idle.clip = "engine_idle";
    idle.loop = true;
    GameObject& lights = node(car, "Headlights");
    block(lights, "Left", {-look.size.x * 0.35f, 0.7f, look.size.z * 0.5f}, {0.4f, 0.2f, 0.05f},
          {1, 1, 0.8f, 1}, 0, false);
    block(lights, "Right", {look.size.x * 0.35f, 0.7f, look.size.z * 0.5f}, {0.4f, 0.2f, 0.05f},
          {1, 1, 0.8f, 1}, 0, false);
    GameObject& brakeLights = node(car, "BrakeLights");
    for (float side : {-1.0f, 1.0f})
        block(brakeLights, side < 0 ? "Left" : "Right",
              {side * look.size.x * 0.33f, 0.75f, -look.size.z * 0.5f}, {0.45f, 0.16f, 0.05f},
              {0.45f, 0.05f, 0.05f, 1}, 0, false);
    for (const char* side : {"IndicatorLeft", "IndicatorRight"}) {
        const float x = (side[9] == 'L' ? -0.45f : 0.45f) * look.size.x;
        GameObject& lamp = node(car, side);
        block(lamp, "Front", {x, 0.7f, look.size.z * 0.5f}, {0.2f, 0.15f, 0.05f}, colors::cone, 0, false);
        block(lamp, "Back", {x, 0.7f, -look.size.z * 0.5f}, {0.2f, 0.15f, 0.05f}, colors::cone, 0, false);
    }
    if (auto* motion = car.find("Model")->getComponent<looks::VehicleMotion>())
        motion->brakeLamps = {brakeLights.child(0)->ref(), brakeLights.child(1)->ref()};
    GameObject& smoke = node(car, "Exhaust", {look.size.x * 0.3f, 0.3f, -look.size.z * 0.5f - 0.1f});
    smoke.addComponent<looks::ExhaustPuffs>();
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
    // Before the rules: it sees the hit that ends a run while the vehicle is still in view.
    car.addComponent<aids::HitReporter>();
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
