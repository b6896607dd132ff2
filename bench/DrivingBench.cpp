// The cost of one headless frame of a parking level at its busiest: the player's car driving
// round, 30 traffic vehicles and 20 pedestrians on their paths, four traffic lights, walls,
// obstacles and trigger volumes, all in a 60 x 60 m area; beside it the same world in Box2D
// alone, stepped and queried as the engine does it, so the two figures of one run compare.
// And traffic from 10 to 300 cars, where a frame should grow with the cars, not their square.

#include "PhysicsSplit.h"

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
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <deque>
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
        // The division truncates, so on sides of 5 m or more the spacing is never under 5 m.
        // ring(10, 8) has sides of 16 and 20 m, cut into 3 and 4 pieces: 14 points. A side shorter
        // than 5 m still gives its first corner.
        int pieces = std::max(1, static_cast<int>(Vec3::distance(from, to) / 5));
        // Stops short of `to`, which the next side adds as its own first point. Including it would
        // double each corner and leave a zero-length leg.
        for (int k = 0; k < pieces; ++k)
            points.push_back(Vec3::lerp(from, to, static_cast<float>(k) / static_cast<float>(pieces)));
    }
    return points;
}

// Fills the scene but places no traffic: the spawner gets prefabs, paths and limits here, and
// DrivingScene then calls it until the level is full. RawDrivingWorld repeats these positions and
// sizes by hand, so a change here needs the same change there or the two figures stop being
// comparable.
void buildLevel(Scene& scene) {
    Engine& e = scene.engine();
    e.prefabs().add("Traffic Car", [](GameObject& o) {
        o.setTag("Obstacle");
        o.addComponent<BoxCollider>().setSize({1.8f, 1.4f, 4.2f});
        o.addComponent<Rigidbody>().isKinematic = true;
        o.addComponent<TrafficVehicle>();
    });
    e.prefabs().add("Walker", [](GameObject& o) {
        o.setTag("male");
        auto& c = o.addComponent<CapsuleCollider>();
        c.setRadius(0.35f);
        c.setTrigger(true);
        o.addComponent<Rigidbody>().isKinematic = true;
        o.addComponent<TrafficPedestrian>();
    });

    GameObject& player = scene.createObject("Player");
    player.transform().setPosition({0, 0, -5});
    player.addComponent<BoxCollider>().setSize({1.8f, 1.4f, 4.2f});
    player.addComponent<Rigidbody>().mass = 1200;
    auto& car = player.addComponent<VehicleController>();
    car.playerControlled = false;
    car.topSpeed = 35;

    auto& manager = scene.createObject("TrafficManager").addComponent<TrafficManager>();
    manager.player = player.ref();

    // Walls round the area, obstacles and cones inside it, trigger volumes along the roads.
    for (int side = 0; side < 4; ++side) {
        GameObject& wall = scene.createObject("Wall");
        // Even sides run along x and odd ones along z; the first two stand at +31 and the last two
        // at -31. Being 1 m thick, the walls have their inner faces at 30.5.
        bool alongX = side % 2 == 0;
        float at = side < 2 ? 31.0f : -31.0f;
        wall.transform().setPosition(alongX ? Vec3{0, 0, at} : Vec3{at, 0, 0});
        wall.addComponent<BoxCollider>().setSize(alongX ? Vec3{64, 2, 1} : Vec3{1, 2, 64});
    }
    for (int i = 0; i < 40; ++i) {
        GameObject& cone = scene.createObject("Cone");
        cone.setTag(i % 4 == 0 ? "onetouch" : "Obstacle");
        cone.transform().setPosition({-26.0f + 1.3f * static_cast<float>(i), 0, 27});
        cone.addComponent<CapsuleCollider>().setRadius(0.3f);
    }
    for (int i = 0; i < 12; ++i) {
        GameObject& zone = scene.createObject("Zone");
        zone.setTag(i % 2 ? "SlowIns" : "Act");
        zone.transform().setPosition({-24.0f + 4.0f * static_cast<float>(i), 0, 0});
        auto& box = zone.addComponent<BoxCollider>();
        box.setSize({3, 2, 3});
        box.setTrigger(true);
    }
    for (int i = 0; i < 4; ++i) {
        GameObject& pole = scene.createObject("Light");
        pole.transform().setPosition({i < 2 ? -12.0f : 12.0f, 0, i % 2 ? 18.0f : -18.0f});
        for (const char* tag : {"GreenSignal", "YellowSignal", "RedSignal"}) {
            // The lamps get no position of their own, so the three triggers of a pole lie on top
            // of one another and a car passing meets all three.
            GameObject& lamp = pole.createChild(tag);
            lamp.setTag(tag);
            auto& box = lamp.addComponent<BoxCollider>();
            box.setSize({6, 2, 2});
            box.setTrigger(true);
        }
        auto& light = pole.addComponent<TrafficLight>();
        // One cycle lasts 6 + 2 + 6 = 14 s, and the offsets of 0, 3.5, 7 and 10.5 s put the four
        // lights a quarter of a cycle apart.
        light.greenTime = 6, light.yellowTime = 2, light.redTime = 6,
        light.startOffset = 3.5f * static_cast<float>(i);
    }

    // Six loops of five cars and four sidewalks of five walkers.
    auto& spawner = scene.createObject("Spawner").addComponent<TrafficSpawner>();
    // The names must match those the prefabs were added under above.
    spawner.vehiclePrefabs = {"Traffic Car"};
    spawner.pedestrianPrefabs = {"Walker"};
    spawner.maxVehicles = 30;
    spawner.maxPedestrians = 20;
    spawner.clearance = 6;
    spawner.playerDistance = 0;
    for (int i = 0; i < 6; ++i) {
        auto& road = scene.createObject("Road").addComponent<WaypointPath>();
        // Half widths run from 10 to 25 m in steps of 3, so cars 1.8 m wide on neighbouring loops
        // pass with 1.2 m between their sides.
        road.points = ring(10.0f + 3.0f * static_cast<float>(i), 8.0f + 3.0f * static_cast<float>(i));
        road.loop = true;
        spawner.vehiclePaths.push_back(road.ref<WaypointPath>());
    }
    for (int i = 0; i < 4; ++i) {
        auto& walk = scene.createObject("Sidewalk").addComponent<WaypointPath>();
        // The second sidewalk, at 17.5 m, runs midway between the roads at 16 and 19 m. That is
        // 1.5 m from either centre line, more than the 0.9 m of half a car plus the walker's 0.35
        // m radius.
        walk.points = ring(8.5f + 9.0f * static_cast<float>(i), 6.5f + 9.0f * static_cast<float>(i));
        walk.loop = true;
        spawner.pedestrianPaths.push_back(walk.ref<WaypointPath>());
    }
}

// The level loaded, populated and already moving once the constructor returns, so a benchmark can
// time frames straight away.
struct DrivingScene {
    DrivingScene() {
        e.log().setEcho(nullptr);
        e.scenes().setBuildList({{0, "Level", buildLevel}});
        driver.start(0);
        // Places the whole traffic at once: each path's waypoints are free in turn.
        auto* spawner = e.findObjectOfType<TrafficSpawner>();
        auto* manager = e.findObjectOfType<TrafficManager>();
        // The cap of 200 rounds ends the loop even if the spawner cannot reach its limits. The
        // scene then runs with less traffic, which shows in the vehicle and pedestrian counters of
        // drivingFrame.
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

    // The driver keeps hold of the engine, so the engine must be declared first: it is then built
    // before the driver and destroyed after it.
    Engine e;
    HeadlessDriver driver{e};
    VehicleController* vehicle = nullptr;
};

void drivingFrame(benchmark::State& state) {
    DrivingScene s;
    auto* manager = s.e.findObjectOfType<TrafficManager>();
    // Taken after the scene is built and warmed up, so the difference from the second reading
    // covers just the frames of the loop, one per iteration.
    PhysicsWorld::Timings before = s.e.physics().timings();
    for (auto _ : state)
        s.frame();
    physicsSplit(state, before, s.e.physics().timings(), static_cast<double>(state.iterations()));
    state.counters["vehicles"] = manager->liveVehicles;
    state.counters["pedestrians"] = manager->livePedestrians;
    state.counters["colliders"] = static_cast<double>(s.e.physics().colliderCount());
}
BENCHMARK(drivingFrame)->Unit(benchmark::kMicrosecond);

/// The physics part of the same frames alone: picking up the moves, the step and the dispatch.
void drivingPhysics(benchmark::State& state) {
    DrivingScene s;
    // Gathered once, as plain pointers, before the loop. They stay usable because the loop runs no
    // driver frames, only the updates of these movers, the step and the dispatch.
    std::vector<Component*> movers{s.vehicle};
    s.e.forEachObject([&](GameObject& o) {
        if (auto* a = o.getComponent<TrafficAgent>())
            movers.push_back(a);
    });
    // The movers are updated by hand with the clock stopped, so that each timed step has fresh
    // moves to pick up. Without these updates the traffic would get no new moves and the step
    // would look too cheap.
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

/// Box2D alone with the bodies of the driving level: cars and walkers swept along the same
/// rings as kinematic bodies, the player's car driven round, the walls, cones, zones and lamps;
/// each frame the step and the overlap queries (each moving trigger asks Box2D's tree, each
/// moving solid body a tree of the static triggers), as the engine does them: no more.
class RawDrivingWorld {
public:
    // With `props` the world gets the player's car, walls, cones, zones and lamps as well; without
    // it, just the moving traffic. Engine x and z become Box2D's x and y, and box sizes are given
    // as halves: a 1.8 x 4.2 m car is 0.9 by 2.1.
    RawDrivingWorld(int vehicles, int pedestrians, bool props) {
        // One body with one fixture; a sensor overlaps nothing by itself and is queried instead.
        auto body = [&](b2BodyType type, Vec2 at, const b2Shape& shape, float density, bool sensor) {
            b2BodyDef def;
            def.type = type;
            def.position.Set(at.x, at.y);
            b2Body* b = world_.CreateBody(&def);
            b2FixtureDef fixture;
            fixture.shape = &shape;
            fixture.density = density;
            fixture.isSensor = sensor;
            // An empty mask fails Box2D's filter against every category, so the step creates no
            // contacts for a sensor. Its overlaps are then paid for once, in the queries of
            // frame().
            if (sensor)
                fixture.filter.maskBits = 0;
            b2Fixture* f = b->CreateFixture(&fixture);
            if (type == b2_staticBody) {
                // Static sensors go into their own tree, which needs no upkeep because they never
                // move. Static solids go into no list: the step and the world query already find
                // them.
                if (sensor)
                    staticTriggers_.CreateProxy(f->GetAABB(0), f);
            } else {
                (sensor ? movingTriggers_ : movingSolids_).push_back(f);
            }
            return b;
        };
        auto box = [&](b2BodyType type, Vec2 at, float halfX, float halfY, bool sensor) {
            b2PolygonShape shape;
            shape.SetAsBox(halfX, halfY);
            return body(type, at, shape, 1, sensor);
        };
        auto circle = [&](b2BodyType type, Vec2 at, float radius, bool sensor) {
            b2CircleShape shape;
            shape.m_radius = radius;
            // Density 0 will do because circles serve only as static cones and kinematic walkers,
            // and Box2D gives mass to dynamic bodies alone.
            return body(type, at, shape, 0, sensor);
        };
        if (props) {
            player_ = box(b2_dynamicBody, {0, -5}, 0.9f, 2.1f, false);
            for (int side = 0; side < 4; ++side) {
                float at = side < 2 ? 31.0f : -31.0f;
                if (side % 2 == 0)
                    box(b2_staticBody, {0, at}, 32, 0.5f, false);
                else
                    box(b2_staticBody, {at, 0}, 0.5f, 32, false);
            }
            for (int i = 0; i < 40; ++i)
                circle(b2_staticBody, {-26.0f + 1.3f * static_cast<float>(i), 27}, 0.3f, false);
            for (int i = 0; i < 12; ++i)
                box(b2_staticBody, {-24.0f + 4.0f * static_cast<float>(i), 0}, 1.5f, 1.5f, true);
            // Three lamps to a pole, as in buildLevel: i = 7 belongs to pole 2, which stands at x
            // = 12, z = -18.
            for (int i = 0; i < 12; ++i)
                box(b2_staticBody, {i / 3 < 2 ? -12.0f : 12.0f, (i / 3) % 2 ? 18.0f : -18.0f}, 3, 1, true);
        }
        for (int i = 0; i < vehicles; ++i) {
            const std::vector<Vec3>& path = pathFor(i, true);
            // i % kLoops picks the loop and i / kLoops the car's rank on it, with ranks a fifth of
            // the loop apart. Car 13 is rank 2 on loop 1, which has 18 points: 2 * 18 / 5 = 7, so
            // it starts at point 7 and heads for 8. Multiplying before dividing keeps the spacing
            // even.
            std::size_t at = static_cast<std::size_t>(i / kLoops) * path.size() / 5 % path.size();
            movers_.push_back({box(b2_kinematicBody, {path[at].x, path[at].z}, 0.9f, 2.1f, false), &path,
                               (at + 1) % path.size(), 8.5f});
        }
        for (int i = 0; i < pedestrians; ++i) {
            const std::vector<Vec3>& path = pathFor(i, false);
            std::size_t at = static_cast<std::size_t>(i / 4) * path.size() / 5 % path.size();
            movers_.push_back({circle(b2_kinematicBody, {path[at].x, path[at].z}, 0.35f, true), &path,
                               (at + 1) % path.size(), 1.4f});
        }
        world_.SetContactListener(&listener_);
    }

    // Velocities are set first, then the world steps, then the queries run, so that overlaps are
    // tested where the bodies have just arrived.
    void frame() {
        constexpr float dt = 1.0f / 60;
        for (Mover& m : movers_) {
            b2Vec2 p = m.body->GetPosition();
            Vec3 goal = (*m.path)[m.target];
            b2Vec2 to{goal.x - p.x, goal.z - p.y};
            // Within one frame's travel of the waypoint (about 0.14 m for a car) the mover only
            // changes its target. It keeps last frame's velocity, so it neither stops nor
            // overshoots and turns back.
            if (to.Length() < m.speed * dt) {
                m.target = (m.target + 1) % m.path->size();
                continue;
            }
            to.Normalize();
            m.body->SetLinearVelocity(m.speed * to);
            // A body at angle 0 faces +y, hence atan2(-x, y). The remainder brings the difference
            // into -pi to pi, so the body turns the short way: from 170 to -170 degrees is +20,
            // not -340. Dividing by dt asks for the whole turn in this one step.
            float turn = std::remainder(std::atan2(-to.x, to.y) - m.body->GetAngle(), 2 * kPi);
            m.body->SetAngularVelocity(turn / dt);
        }
        // Set anew each frame, so a collision slows the car for a moment only. 10 m/s at 0.6 rad/s
        // makes a circle of about 17 m radius when nothing is in the way.
        if (player_) {
            b2Vec2 forward = player_->GetWorldVector({0, 1});
            player_->SetLinearVelocity(10 * forward);
            player_->SetAngularVelocity(0.6f);
        }
        world_.Step(dt, 8, 3);
        for (b2Fixture* trigger : movingTriggers_) {
            overlaps_.trigger = trigger;
            world_.QueryAABB(&overlaps_, trigger->GetAABB(0));
        }
        // QueryCallback looks proxies up in this tree, so it must be set before the query. Solids
        // need only the static triggers here, since the moving triggers have already found them in
        // the loop above.
        overlaps_.tree = &staticTriggers_;
        for (b2Fixture* solid : movingSolids_) {
            overlaps_.trigger = solid;
            staticTriggers_.Query(&overlaps_, solid->GetAABB(0));
        }
    }

private:
    static constexpr int kLoops = 6;
    // `target` is the waypoint being driven to, not the last one passed. `path` points into paths_
    // and does not own it.
    struct Mover {
        b2Body* body;
        const std::vector<Vec3>* path;
        std::size_t target;
        float speed;
    };
    struct Listener : b2ContactListener {
        int begun = 0;
        void BeginContact(b2Contact*) override { ++begun; }
    };
    // Serves both kinds of query: b2World calls ReportFixture with a fixture, while the bare tree
    // calls QueryCallback with a proxy id. `found` adds up over all frames, and two moving
    // triggers that overlap count twice, once from each one's query.
    struct Overlaps : b2QueryCallback {
        b2Fixture* trigger = nullptr;
        const b2DynamicTree* tree = nullptr;
        int found = 0;
        bool QueryCallback(int32 proxy) {
            return ReportFixture(static_cast<b2Fixture*>(tree->GetUserData(proxy)));
        }
        bool ReportFixture(b2Fixture* f) override {
            // The world query also returns the asking fixture itself, which is left out first.
            // Trees compare bounding boxes only, so the exact shape test decides.
            if (f != trigger && f->GetBody() != trigger->GetBody() &&
                b2TestOverlap(trigger->GetShape(), 0, f->GetShape(), 0, trigger->GetBody()->GetTransform(),
                              f->GetBody()->GetTransform()))
                ++found;
            return true;
        }
    };

    // Stores a separate copy of the ring for each mover. The sizes must stay those of the roads
    // and sidewalks in buildLevel.
    const std::vector<Vec3>& pathFor(int i, bool road) {
        int loop = road ? i % kLoops : i % 4;
        paths_.push_back(
            road ? ring(10.0f + 3.0f * static_cast<float>(loop), 8.0f + 3.0f * static_cast<float>(loop))
                 : ring(8.5f + 9.0f * static_cast<float>(loop), 6.5f + 9.0f * static_cast<float>(loop)));
        return paths_.back();
    }

    b2World world_{b2Vec2(0, 0)};
    // A deque because adding at the end leaves references to earlier elements valid; a vector
    // would move them as it grew and leave Mover::path dangling.
    std::deque<std::vector<Vec3>> paths_;
    std::vector<Mover> movers_;
    std::vector<b2Fixture*> movingTriggers_, movingSolids_;
    b2DynamicTree staticTriggers_;
    b2Body* player_ = nullptr;
    Listener listener_;
    Overlaps overlaps_;
};

void drivingRawBox2d(benchmark::State& state) {
    RawDrivingWorld world(30, 20, true);
    // 120 steps of 1/60 s make the same 2 s of running in that DrivingScene has before it is
    // timed.
    for (int i = 0; i < 120; ++i)
        world.frame();
    for (auto _ : state)
        world.frame();
}
BENCHMARK(drivingRawBox2d)->Unit(benchmark::kMicrosecond);

/// `cars` traffic vehicles, ten to a loop, the loops side by side in a square.
void buildTraffic(Scene& scene, int cars) {
    // Both figures round up: 300 cars need 30 loops, laid out 6 to a row. Loop 13 is then centred
    // at x = 40, z = 80. The loops measure 28 x 20 m on a 40 m grid, so cars of different loops
    // stay apart and a car's neighbours do not increase with the total.
    int loops = (cars + 9) / 10, perRow = static_cast<int>(std::ceil(std::sqrt(loops)));
    for (int l = 0; l < loops; ++l) {
        auto& road = scene.createObject("Road").addComponent<WaypointPath>();
        Vec3 centre{40.0f * static_cast<float>(l % perRow), 0, 40.0f * static_cast<float>(l / perRow)};
        for (Vec3 p : ring(14, 10))
            road.points.push_back(p + centre);
        road.loop = true;
        for (int k = 0; k < 10 && l * 10 + k < cars; ++k) {
            GameObject& car = scene.createObject("Traffic Car");
            car.addComponent<BoxCollider>().setSize({1.8f, 1.4f, 4.2f});
            car.addComponent<Rigidbody>().isKinematic = true;
            auto& agent = car.addComponent<TrafficVehicle>();
            agent.path = road.ref<WaypointPath>();
            // Spreads ten cars evenly by index: on the 18 points of ring(14, 10) they start at 0,
            // 1, 3, 5, 7, 9, 10, 12, 14 and 16. Dividing last matters, as 18 / 10 taken first
            // would give 1 and bunch them on the first ten points.
            agent.placeAt(2 * k * static_cast<int>(road.points.size()) / 20);
        }
    }
}

void trafficFrame(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    Engine e;
    e.log().setEcho(nullptr);
    e.scenes().setBuildList({{0, "Traffic", [cars](Scene& s) { buildTraffic(s, cars); }}});
    HeadlessDriver driver(e);
    driver.start(0);
    driver.advance(2);
    for (auto _ : state)
        driver.frame();
    state.counters["cars"] = cars;
    // The rate is millions of car-frames per second, and inverting it gives microseconds per car
    // per frame: 300 cars at 600 us a frame read 2. A figure that stays level from 10 to 300 cars
    // means the cost grows linearly.
    state.counters["us_per_car"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6 * cars,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(trafficFrame)->Arg(10)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

} // namespace
