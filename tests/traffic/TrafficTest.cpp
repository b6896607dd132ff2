#include "platform/engine/Engine.h"
#include "platform/engine/physics/Physics.h"
#include "platform/traffic/TrafficAgent.h"
#include "platform/traffic/TrafficLight.h"
#include "platform/traffic/TrafficManager.h"
#include "platform/traffic/TrafficSpawner.h"
#include "platform/traffic/WaypointPath.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

class TrafficTest : public ::testing::Test {
protected:
    TrafficTest() {
        manager = &scene().createObject("TrafficManager").addComponent<TrafficManager>();
        road = &scene().createObject("Road").addComponent<WaypointPath>();
        road->points = {{0, 0, 0}, {0, 0, 50}, {0, 0, 100}};
    }
    Scene& scene() { return t->activeScene(); }

    /// Builds an object the way a scene or a prefab does: settings first, then it wakes.
    GameObject& build(const std::string& name, Prefabs::Builder builder) {
        t->prefabs().add(name, std::move(builder));
        return *t->instantiate(name);
    }
    /// A light at z = 30 whose lamps' volumes lie across the road there (z 29 to 31).
    TrafficLight& light(float green, float yellow, float red, Signal first) {
        GameObject& pole = build("Light", [=](GameObject& o) {
            o.transform().setPosition({4, 0, 30});
            for (const char* tag : {"GreenSignal", "YellowSignal", "RedSignal"}) {
                GameObject& lamp = o.createChild(tag);
                lamp.setTag(tag);
                auto& box = lamp.addComponent<BoxCollider>();
                box.setTrigger(true);
                box.setSize({8, 1, 2});
                box.setCenter({-4, 0, 0});
            }
            auto& l = o.addComponent<TrafficLight>();
            l.greenTime = green, l.yellowTime = yellow, l.redTime = red, l.startSignal = first;
        });
        return *pole.getComponent<TrafficLight>();
    }
    template <class Agent> Agent& agent(int waypoint = 0, WaypointPath* path = nullptr) {
        GameObject& o = scene().createObject("Agent");
        auto& a = o.addComponent<Agent>();
        a.path = (path ? path : road)->template ref<WaypointPath>();
        a.placeAt(waypoint);
        return a;
    }
    static float z(const Component& c) { return c.transform().position().z; }
    std::string lit() {
        std::string out;
        for (const char* tag : {"RedSignal", "YellowSignal", "GreenSignal"})
            if (t->findWithTag(tag))
                out += tag;
        return out;
    }

    testing_support::TestEngine t;
    TrafficManager* manager = nullptr;
    WaypointPath* road = nullptr;
};

TEST_F(TrafficTest, ALightCyclesItsLampsOnItsTimings) {
    TrafficLight& l = light(2, 1, 3, Signal::Green);
    EXPECT_EQ(lit(), "GreenSignal");
    struct Change {
        double at;
        const char* lamp;
    };
    // One lamp at a time: green 2 s, yellow 1 s, red 3 s, green again.
    double now = 0;
    for (Change c : {Change{2, "YellowSignal"}, Change{3, "RedSignal"}, Change{6, "GreenSignal"},
                     Change{8, "YellowSignal"}}) {
        t.driver.advance(c.at - now - 1.0 / 60);
        std::string before = lit();
        t.driver.frame();
        now = c.at;
        EXPECT_NE(before, c.lamp) << "at " << c.at;
        EXPECT_EQ(lit(), c.lamp) << "at " << c.at;
    }
    EXPECT_EQ(l.signal(), Signal::Yellow);
}

TEST_F(TrafficTest, AStartOffsetPutsALightLaterInItsCycle) {
    GameObject& pole = build("Offset", [](GameObject& o) {
        o.createChild("Red").setTag("RedSignal");
        o.createChild("Green").setTag("GreenSignal");
        auto& l = o.addComponent<TrafficLight>();
        l.greenTime = 4, l.yellowTime = 1, l.redTime = 4, l.startSignal = Signal::Red, l.startOffset = 5;
    });
    auto& l = *pole.getComponent<TrafficLight>();
    EXPECT_EQ(l.signal(), Signal::Green); // 4 s of red and 1 of green already spent
    EXPECT_NEAR(l.remaining(), 3, 1e-9);
    EXPECT_TRUE(pole.child(1)->activeSelf());
    EXPECT_FALSE(pole.child(0)->activeSelf());
}

TEST_F(TrafficTest, TrafficStopsShortOfARedLightAndGoesOnGreen) {
    light(5, 1, 12, Signal::Red);
    auto& car = agent<TrafficVehicle>();
    t.driver.advance(10);
    EXPECT_FLOAT_EQ(car.speed(), 0);
    // The nose (2.1 m ahead of the centre) stands just short of the lamp's volume at z = 29.
    EXPECT_LT(z(car) + 2.1f, 29);
    EXPECT_GT(z(car) + 2.1f, 27.5f);
    t.driver.advance(1.9); // still red until 12 s
    EXPECT_FLOAT_EQ(car.speed(), 0);
    t.driver.advance(3);
    EXPECT_GT(z(car), 33);
    EXPECT_GT(car.speed(), 5);
}

TEST_F(TrafficTest, OnYellowTrafficStopsWhenItCanAndGoesOnWhenItCannot) {
    TrafficLight& l = light(2.5, 30, 30, Signal::Green);
    // When the light turns yellow the near car is 1 m short of the line at 6 m/s, too close
    // to stop; the far one is 30 m short.
    auto& near = agent<TrafficVehicle>();
    near.transform().setPosition({0, 0, 18});
    auto& far = agent<TrafficVehicle>();
    far.transform().setPosition({0, 0, -12});
    t.driver.advance(2.5);
    ASSERT_EQ(l.signal(), Signal::Yellow);
    t.driver.advance(8);
    EXPECT_GT(z(near), 40);
    EXPECT_FLOAT_EQ(far.speed(), 0);
    EXPECT_LT(z(far), 29);
}

TEST_F(TrafficTest, TrafficKeepsItsDistanceFromTrafficAndThePlayerAhead) {
    light(5, 1, 60, Signal::Red);
    auto& first = agent<TrafficVehicle>();
    first.transform().setPosition({0, 0, 10});
    auto& second = agent<TrafficVehicle>();
    t.driver.advance(10);
    EXPECT_FLOAT_EQ(second.speed(), 0);
    float between = z(first) - z(second) - 4.2f; // nose to tail
    EXPECT_GE(between, second.gap - 0.05f);
    EXPECT_LT(between, second.gap + 1.5f);

    GameObject& player = scene().createObject("Player");
    player.transform().setPosition({0.5f, 0, 80});
    manager->player = player.ref();
    auto& third = agent<TrafficVehicle>(1); // from z = 50 towards the player
    t.driver.advance(8);
    EXPECT_FLOAT_EQ(third.speed(), 0);
    EXPECT_NEAR(80 - 2.3f - third.gap - 2.1f, z(third), 1.5f);
    player.setActive(false); // the player gone, it drives on
    t.driver.advance(3);
    EXPECT_GT(z(third), 80);
    (void)first;
}

// Traffic looks only at what is near enough to slow it: a queue strung across the level (both
// signs of z, many metres apart) still keeps its gaps, and a fast car, which needs far more
// room to stop, slows for the queue's tail as early as its braking asks.
TEST_F(TrafficTest, AQueueAcrossTheLevelKeepsItsGapsHoweverFastItComes) {
    auto& highway = scene().createObject("Highway").addComponent<WaypointPath>();
    highway.points = {{-30, 0, -1500}, {-30, 0, 300}};
    auto& leader = agent<TrafficVehicle>(0, &highway);
    leader.cruiseSpeed = 0;
    leader.transform().setPosition({-30, 0, 40});
    std::vector<TrafficVehicle*> queue{&leader};
    for (int i = 0; i < 8; ++i) {
        auto& car = agent<TrafficVehicle>(0, &highway);
        car.transform().setPosition({-30, 0, 20.0f - 30.0f * static_cast<float>(i)});
        queue.push_back(&car);
    }
    auto& fast = agent<TrafficVehicle>(0, &highway);
    fast.cruiseSpeed = 40;
    fast.transform().setPosition({-30, 0, -1500}); // far enough to reach its top speed
    queue.push_back(&fast);
    const TrafficVehicle& tail = *queue[queue.size() - 2];
    while (z(tail) - z(fast) > 60)
        t.driver.frame();
    // From 60 m (less the two half cars and the gap) it must be slow enough to stop in time.
    EXPECT_LT(fast.speed(), std::sqrt(2 * fast.deceleration * (60 - 4.2f - fast.gap)) + 0.5f);
    t.driver.advance(40);
    for (std::size_t i = 1; i < queue.size(); ++i) {
        float between = z(*queue[i - 1]) - z(*queue[i]) - 4.2f;
        EXPECT_FLOAT_EQ(queue[i]->speed(), 0) << "car " << i;
        EXPECT_GE(between, queue[i]->gap - 0.05f) << "car " << i;
        EXPECT_LT(between, queue[i]->gap + 1.5f) << "car " << i;
    }
}

TEST_F(TrafficTest, AtTheEndOfAnOpenPathTrafficLeavesAndIsUncounted) {
    auto& walker = agent<TrafficPedestrian>(1);
    manager->livePedestrians = 1;
    EXPECT_NEAR(walker.cruiseSpeed, 1.4f, 1e-6f);
    t.driver.advance(40);
    EXPECT_EQ(manager->livePedestrians, 0);
    EXPECT_EQ(t->findObjectOfType<TrafficPedestrian>(), nullptr);

    road->loop = true; // a loop never ends
    auto& runner = agent<TrafficVehicle>(1);
    t.driver.advance(30);
    EXPECT_FALSE(runner.destroyed());
    EXPECT_GE(runner.target(), 0);
}

class SpawnerTest : public TrafficTest {
protected:
    SpawnerTest() {
        t->prefabs().add("Sedan", [](GameObject& o) {
            o.addComponent<BoxCollider>().setSize({1.8f, 1.4f, 4.2f});
            o.addComponent<Rigidbody>().isKinematic = true;
        });
        t->prefabs().add("Walker", [](GameObject& o) { o.addComponent<TrafficPedestrian>(); });
        road->points.clear();
        for (int i = 0; i < 20; ++i)
            road->points.push_back({0, 0, 10.0f * static_cast<float>(i)});
        road->loop = true;
        spawner = &scene().createObject("Spawner").addComponent<TrafficSpawner>();
        spawner->vehiclePaths = {road->ref<WaypointPath>()};
        spawner->pedestrianPaths = {road->ref<WaypointPath>()};
        spawner->vehiclePrefabs = {"Sedan"};
        spawner->pedestrianPrefabs = {"Walker"};
        spawner->maxVehicles = 4;
        spawner->maxPedestrians = 2;
        spawner->clearance = 5;
    }
    int live(TrafficKind kind) {
        int n = 0;
        t->forEachObject([&](GameObject& o) {
            if (auto* a = o.getComponent<TrafficAgent>(); a && a->kind() == kind)
                ++n;
        });
        return n;
    }
    TrafficSpawner* spawner = nullptr;
};

TEST_F(SpawnerTest, TheSwitchLetsItCreateTrafficUpToItsLimitsAndCountsWhatLives) {
    t.driver.advance(5);
    EXPECT_EQ(live(TrafficKind::Vehicle), 0);
    EXPECT_EQ(manager->liveVehicles, 0);

    spawner->canSpawn = true;
    t.driver.frame(); // the first of each kind at once
    EXPECT_EQ(manager->liveVehicles, 1);
    EXPECT_EQ(manager->livePedestrians, 1);
    t.driver.advance(10);
    EXPECT_EQ(manager->liveVehicles, 4);
    EXPECT_EQ(manager->livePedestrians, 2);
    EXPECT_EQ(live(TrafficKind::Vehicle), 4);
    EXPECT_EQ(live(TrafficKind::Pedestrian), 2);
    // A prefab without an agent got a vehicle's, on the road, moving.
    auto* car = t->findObjectOfType<TrafficVehicle>();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->path.get(), road);
    EXPECT_GT(car->speed(), 0);

    // The game removes one and lowers the count: the spawner makes up for it.
    t->destroy(car->gameObject());
    --manager->liveVehicles;
    t.driver.advance(2);
    EXPECT_EQ(live(TrafficKind::Vehicle), 4);

    spawner->call("StopTraffic");
    t->destroy(t->findObjectOfType<TrafficVehicle>()->gameObject());
    --manager->liveVehicles;
    t.driver.advance(3);
    EXPECT_EQ(live(TrafficKind::Vehicle), 3);
}

TEST_F(SpawnerTest, ItSpawnsAwayFromThePlayerAndFromOtherTraffic) {
    t->prefabs().add("Parked", [](GameObject& o) { o.addComponent<TrafficVehicle>().cruiseSpeed = 0; });
    spawner->vehiclePrefabs = {"Parked"};
    spawner->pedestrianPrefabs.clear();
    GameObject& player = scene().createObject("Player");
    player.transform().setPosition({0, 0, 95});
    manager->player = player.ref();
    spawner->maxVehicles = 30;
    spawner->canSpawn = true;
    t.driver.advance(30);
    // Every waypoint but the four within 15 m of the player (80, 90, 100, 110), once.
    EXPECT_EQ(manager->liveVehicles, 16);
    std::vector<float> at;
    t->forEachObject([&](GameObject& o) {
        if (o.getComponent<TrafficVehicle>())
            at.push_back(o.transform().position().z);
    });
    std::sort(at.begin(), at.end());
    ASSERT_EQ(at.size(), 16u);
    for (std::size_t i = 1; i < at.size(); ++i)
        EXPECT_GE(at[i] - at[i - 1], 10 - 1e-3f);
    for (float z : at)
        EXPECT_GT(std::abs(z - 95), 15);
}

TEST_F(SpawnerTest, WithoutAManagerItMakesNothingAndSaysSoOnce) {
    manager->gameObject().setActive(false);
    spawner->canSpawn = true;
    t.driver.advance(3);
    EXPECT_EQ(live(TrafficKind::Vehicle), 0);
    int lines = 0;
    for (auto& line : t.log->lines())
        lines += line.text.find("no TrafficManager") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

} // namespace
