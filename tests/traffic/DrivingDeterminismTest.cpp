// Two runs of the same busy scene end in the same state, bit for bit: the world is built and
// stepped in the order things joined it, never in the order of their addresses.

#include "platform/engine/Engine.h"
#include "platform/engine/physics/Physics.h"
#include "platform/traffic/TrafficAgent.h"
#include "platform/traffic/TrafficLight.h"
#include "platform/traffic/TrafficManager.h"
#include "platform/traffic/TrafficSpawner.h"
#include "platform/traffic/WaypointPath.h"
#include "platform/vehicle/VehicleController.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>

using namespace engine;

namespace {

// A player's car, a row of cones, a light and a ring road with up to six kinematic cars, all made
// in a fixed order.
void busyScene(Scene& s) {
    Engine& e = s.engine();
    e.prefabs().add("Car", [](GameObject& o) {
        o.addComponent<BoxCollider>().setSize({1.8f, 1.4f, 4.2f});
        o.addComponent<Rigidbody>().isKinematic = true;
    });
    GameObject& player = s.createObject("Player");
    player.addComponent<BoxCollider>().setSize({1.8f, 1.4f, 4.2f});
    player.addComponent<Rigidbody>().mass = 1200;
    player.addComponent<VehicleController>().playerControlled = false;
    auto& manager = s.createObject("Manager").addComponent<TrafficManager>();
    manager.player = player.ref();
    for (int i = 0; i < 10; ++i) {
        GameObject& cone = s.createObject("Cone");
        // x goes from -9 to 9 in steps of 2, which keeps the row inside the ring of radius 12.
        cone.transform().setPosition({-9.0f + 2.0f * static_cast<float>(i), 0, 7});
        cone.addComponent<SphereCollider>().setRadius(0.3f);
    }
    GameObject& pole = s.createObject("Light");
    // This is point 8 of the road below: a = 8 * pi / 8 = pi gives (-12, 0, 0).
    pole.transform().setPosition({-12, 0, 0});
    GameObject& red = pole.createChild("Red");
    red.setTag("RedSignal");
    auto& box = red.addComponent<BoxCollider>();
    box.setSize({3, 1, 2});
    box.setTrigger(true);
    pole.createChild("Green").setTag("GreenSignal");
    pole.addComponent<TrafficLight>().redTime = 4;
    auto& road = s.createObject("Road").addComponent<WaypointPath>();
    for (int i = 0; i < 16; ++i) {
        // Sixteen points 22.5 degrees apart: i = 4 gives (0, 0, 12). The first point is not
        // repeated at the end; `loop` is set instead.
        float a = static_cast<float>(i) * kPi / 8;
        road.points.push_back({12 * std::cos(a), 0, 12 * std::sin(a)});
    }
    road.loop = true;
    auto& spawner = s.createObject("Spawner").addComponent<TrafficSpawner>();
    spawner.vehiclePaths = {road.ref<WaypointPath>()};
    spawner.vehiclePrefabs = {"Car"};
    spawner.maxVehicles = 6;
    spawner.playerDistance = 0;
    spawner.clearance = 5;
    spawner.canSpawn = true;
}

std::uint64_t runAndHash() {
    EngineSettings settings;
    // The same seed for each run, so that a difference in the hash cannot come from the seed.
    settings.seed = 7;
    testing_support::TestEngine t(settings);
    t->scenes().setBuildList({{0, "Busy", busyScene}});
    t.driver.start(0);
    auto* car = t->findObjectOfType<VehicleController>();
    std::uint64_t hash = 1469598103934665603ull;
    // Takes the float's bits, so even 0 and -0 differ, and multiplies after each value, so the
    // order of the values counts too. The product wraps at 64 bits, which is well defined for
    // unsigned numbers.
    auto mix = [&](float v) { hash = (hash ^ std::bit_cast<std::uint32_t>(v)) * 1099511628211ull; };
    for (int frame = 0; frame < 900; ++frame) {
        // The third input is 0.8 for 150 frames, then -0.5 for 150; 900 frames make three such
        // rounds.
        car->setInputs(1, 0, frame % 300 < 150 ? 0.8f : -0.5f);
        t.driver.frame();
    }
    EXPECT_EQ(t->findObjectOfType<TrafficManager>()->liveVehicles, 6); // a busy scene indeed
    // The player was created without a position of its own, so this shows that the car really
    // drove off before its state is compared.
    EXPECT_GT(car->transform().position().length(), 1);
    // Objects are hashed in the order the engine visits them, so a changed order shows up as well
    // as a changed position or rotation.
    t->forEachObject([&](GameObject& o) {
        Vec3 p = o.transform().position();
        Quat q = o.transform().rotation();
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w})
            mix(v);
    });
    return hash;
}

TEST(DrivingDeterminism, TheSameSceneEndsInTheSameStateEveryRun) {
    // Each call builds and drops its own engine within one process, where objects may land at
    // other addresses each time.
    std::uint64_t first = runAndHash();
    EXPECT_EQ(runAndHash(), first);
    EXPECT_EQ(runAndHash(), first);
}

} // namespace
