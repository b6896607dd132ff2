// The cost of one headless frame of a parking level at its busiest: the player's car driving
// round, 30 traffic vehicles and 20 pedestrians on their paths, four traffic lights, walls,
// obstacles and trigger volumes, all in a 60 x 60 m area.

#include "platform/backend/HeadlessDriver.h"
#include "platform/engine/Engine.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/traffic/TrafficAgent.h"
#include "platform/traffic/TrafficLight.h"
#include "platform/traffic/TrafficManager.h"
#include "platform/traffic/TrafficSpawner.h"
#include "platform/traffic/WaypointPath.h"
#include "platform/vehicle/VehicleController.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {

/// A loop round a rectangle centred on the origin, with a waypoint every 5 m or so.
std::vector<Vec3> ring(float halfWidth, float halfDepth) {
    std::vector<Vec3> corners = {{-halfWidth, 0, -halfDepth},
                                 {-halfWidth, 0, halfDepth},
                                 {halfWidth, 0, halfDepth},
                                 {halfWidth, 0, -halfDepth}};
    std::vector<Vec3> points;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        Vec3 from = corners[i], to = corners[(i + 1) % corners.size()];
        int pieces = std::max(1, static_cast<int>(Vec3::distance(from, to) / 5));
        for (int k = 0; k < pieces; ++k)
            points.push_back(Vec3::lerp(from, to, static_cast<float>(k) / static_cast<float>(pieces)));
    }
    return points;
}

void buildLevel(Scene& scene) {
    Engine& e = scene.engine();
    e.prefabs().add("Traffic Car", [](GameObject& o) {
        o.setTag("Obstacle");
        o.addComponent<BoxCollider>().size = {1.8f, 1.4f, 4.2f};
        o.addComponent<Rigidbody>().isKinematic = true;
        o.addComponent<TrafficVehicle>();
    });
    e.prefabs().add("Walker", [](GameObject& o) {
        o.setTag("male");
        auto& c = o.addComponent<CapsuleCollider>();
        c.radius = 0.35f;
        c.isTrigger = true;
        o.addComponent<Rigidbody>().isKinematic = true;
        o.addComponent<TrafficPedestrian>();
    });

    GameObject& player = scene.createObject("Player");
    player.transform().setPosition({0, 0, -5});
    player.addComponent<BoxCollider>().size = {1.8f, 1.4f, 4.2f};
    player.addComponent<Rigidbody>().mass = 1200;
    auto& car = player.addComponent<VehicleController>();
    car.playerControlled = false;
    car.topSpeed = 35;

    auto& manager = scene.createObject("TrafficManager").addComponent<TrafficManager>();
    manager.player = player.ref();

    // Walls round the area, obstacles and cones inside it, trigger volumes along the roads.
    for (int side = 0; side < 4; ++side) {
        GameObject& wall = scene.createObject("Wall");
        bool alongX = side % 2 == 0;
        float at = side < 2 ? 31.0f : -31.0f;
        wall.transform().setPosition(alongX ? Vec3{0, 0, at} : Vec3{at, 0, 0});
        wall.addComponent<BoxCollider>().size = alongX ? Vec3{64, 2, 1} : Vec3{1, 2, 64};
    }
    for (int i = 0; i < 40; ++i) {
        GameObject& cone = scene.createObject("Cone");
        cone.setTag(i % 4 == 0 ? "onetouch" : "Obstacle");
        cone.transform().setPosition({-26.0f + 1.3f * static_cast<float>(i), 0, 27});
        cone.addComponent<CapsuleCollider>().radius = 0.3f;
    }
    for (int i = 0; i < 12; ++i) {
        GameObject& zone = scene.createObject("Zone");
        zone.setTag(i % 2 ? "SlowIns" : "Act");
        zone.transform().setPosition({-24.0f + 4.0f * static_cast<float>(i), 0, 0});
        auto& box = zone.addComponent<BoxCollider>();
        box.size = {3, 2, 3};
        box.isTrigger = true;
    }
    for (int i = 0; i < 4; ++i) {
        GameObject& pole = scene.createObject("Light");
        pole.transform().setPosition({i < 2 ? -12.0f : 12.0f, 0, i % 2 ? 18.0f : -18.0f});
        for (const char* tag : {"GreenSignal", "YellowSignal", "RedSignal"}) {
            GameObject& lamp = pole.createChild(tag);
            lamp.setTag(tag);
            auto& box = lamp.addComponent<BoxCollider>();
            box.size = {6, 2, 2};
            box.isTrigger = true;
        }
        auto& light = pole.addComponent<TrafficLight>();
        light.greenTime = 6, light.yellowTime = 2, light.redTime = 6,
        light.startOffset = 3.5f * static_cast<float>(i);
    }

    // Six loops of five cars and four sidewalks of five walkers.
    auto& spawner = scene.createObject("Spawner").addComponent<TrafficSpawner>();
    spawner.vehiclePrefabs = {"Traffic Car"};
    spawner.pedestrianPrefabs = {"Walker"};
    spawner.maxVehicles = 30;
    spawner.maxPedestrians = 20;
    spawner.clearance = 6;
    spawner.playerDistance = 0;
    for (int i = 0; i < 6; ++i) {
        auto& road = scene.createObject("Road").addComponent<WaypointPath>();
        road.points = ring(10.0f + 3.0f * static_cast<float>(i), 8.0f + 3.0f * static_cast<float>(i));
        road.loop = true;
        spawner.vehiclePaths.push_back(road.ref<WaypointPath>());
    }
    for (int i = 0; i < 4; ++i) {
        auto& walk = scene.createObject("Sidewalk").addComponent<WaypointPath>();
        walk.points = ring(8.5f + 9.0f * static_cast<float>(i), 6.5f + 9.0f * static_cast<float>(i));
        walk.loop = true;
        spawner.pedestrianPaths.push_back(walk.ref<WaypointPath>());
    }
}

struct DrivingScene {
    DrivingScene() {
        e.log().setEcho(nullptr);
        e.scenes().setBuildList({{0, "Level", buildLevel}});
        driver.start(0);
        // Places the whole traffic at once: each path's waypoints are free in turn.
        auto* spawner = e.findObjectOfType<TrafficSpawner>();
        auto* manager = e.findObjectOfType<TrafficManager>();
        for (int round = 0; round < 200 && (manager->liveVehicles < 30 || manager->livePedestrians < 20);
             ++round) {
            spawner->spawn(TrafficKind::Vehicle);
            spawner->spawn(TrafficKind::Pedestrian);
            driver.frame();
        }
        vehicle = e.findObjectOfType<VehicleController>();
        driver.advance(2); // everything under way
    }
    void frame() {
        vehicle->setInputs(1, 0, 0.6f); // round and round, into walls, cones and traffic
        driver.frame();
    }

    Engine e;
    HeadlessDriver driver{e};
    VehicleController* vehicle = nullptr;
};

void drivingFrame(benchmark::State& state) {
    DrivingScene s;
    auto* manager = s.e.findObjectOfType<TrafficManager>();
    for (auto _ : state)
        s.frame();
    state.counters["vehicles"] = manager->liveVehicles;
    state.counters["pedestrians"] = manager->livePedestrians;
    state.counters["colliders"] = static_cast<double>(s.e.physics().colliderCount());
}
BENCHMARK(drivingFrame)->Unit(benchmark::kMicrosecond);

/// The physics part of the same frames alone: picking up the moves, the step and the dispatch.
void drivingPhysics(benchmark::State& state) {
    DrivingScene s;
    std::vector<Component*> movers{s.vehicle};
    s.e.forEachObject([&](GameObject& o) {
        if (auto* a = o.getComponent<TrafficAgent>())
            movers.push_back(a);
    });
    for (auto _ : state) {
        state.PauseTiming();
        s.vehicle->setInputs(1, 0, 0.6f);
        for (Component* c : movers)
            if (c->isActiveAndEnabled())
                c->update();
        state.ResumeTiming();
        s.e.physics().step(1.0 / 60);
        s.e.physics().dispatchContacts();
    }
}
BENCHMARK(drivingPhysics)->Unit(benchmark::kMicrosecond);

} // namespace
