#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/Engine.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/Render.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;

namespace {

/// Writes every physics event it hears as "kind:other".
struct Recorder : Component {
    std::vector<std::string> events;
    std::vector<Collision> collisions;
    std::function<void()> onEnter;
    void onCollisionEnter(const Collision& c) override {
        events.push_back("hit:" + c.gameObject->name());
        collisions.push_back(c);
        if (onEnter)
            onEnter();
    }
    void onTriggerEnter(Collider& other) override {
        events.push_back("enter:" + other.gameObject().name());
        if (onEnter)
            onEnter();
    }
    void onTriggerStay(Collider& other) override { events.push_back("stay:" + other.gameObject().name()); }
    void onTriggerExit(Collider& other) override { events.push_back("exit:" + other.gameObject().name()); }
    int count(const std::string& e) const {
        return static_cast<int>(std::count(events.begin(), events.end(), e));
    }
};

class PhysicsWorldTest : public ::testing::Test {
protected:
    GameObject& object(std::string name, Vec3 at) {
        GameObject& o = t->activeScene().createObject(std::move(name));
        o.transform().setPosition(at);
        return o;
    }
    /// A 2 x 4 m car-sized box with a dynamic body, facing +z.
    GameObject& car(std::string name, Vec3 at) {
        GameObject& o = object(std::move(name), at);
        o.addComponent<BoxCollider>().setSize({2, 1.5f, 4});
        o.addComponent<Rigidbody>().mass = 1000;
        return o;
    }
    GameObject& wall(std::string name, Vec3 at, Vec3 size = {10, 2, 1}, bool trigger = false) {
        GameObject& o = object(std::move(name), at);
        auto& box = o.addComponent<BoxCollider>();
        box.setSize(size);
        box.setTrigger(trigger);
        return o;
    }
    Rigidbody& rb(GameObject& o) { return *o.getComponent<Rigidbody>(); }
    /// Puts the car at the origin facing +z and drives it on at 6 m/s for two seconds (12 m):
    /// where it ends, short of what stopped it.
    float driveFromStart(GameObject& car) {
        car.transform().setPosition({0, 0, 0});
        car.transform().setRotation({});
        for (int i = 0; i < 120; ++i) {
            rb(car).setVelocity({0, 0, 6});
            t.driver.frame();
        }
        return car.transform().position().z;
    }
    Recorder& recorder(GameObject& o) { return o.addComponent<Recorder>(); }

    testing_support::TestEngine t;
};

TEST_F(PhysicsWorldTest, ACollisionReachesBothSidesOncePerEntryWithTheOtherObject) {
    GameObject& player = car("Player", {0, 0.5f, 0});
    GameObject& block = wall("Block", {0, 0, 6});
    Recorder& mine = recorder(player);
    Recorder& theirs = recorder(block);
    rb(player).setVelocity({0, 0, 8});
    for (int i = 0; i < 60; ++i) { // keeps pushing against the wall for a second
        t.driver.frame();
        rb(player).setVelocity({0, 0, 8});
    }
    EXPECT_EQ(mine.events, std::vector<std::string>{"hit:Block"});
    EXPECT_EQ(theirs.events, std::vector<std::string>{"hit:Player"});
    ASSERT_FALSE(mine.collisions[0].contacts.empty());
    EXPECT_LT(mine.collisions[0].contacts[0].normal.z, -0.9f); // away from the wall, towards the car
    EXPECT_NEAR(mine.collisions[0].relativeVelocity.z, 8, 0.5f);
    EXPECT_EQ(mine.collisions[0].collider, block.getComponent<BoxCollider>());
    EXPECT_EQ(mine.collisions[0].rigidbody, nullptr);
    EXPECT_EQ(theirs.collisions[0].rigidbody, &rb(player));
    // Stopped at the wall: car front (2 m) against the wall's face (5.5 m).
    EXPECT_NEAR(player.transform().position().z, 3.5f, 0.1f);
    EXPECT_FLOAT_EQ(player.transform().position().y, 0.5f); // heights are the game's own
}

TEST_F(PhysicsWorldTest, AHandlerThatDeactivatesTheCarEndsItsOtherEventsOfTheFrame) {
    GameObject& player = car("Player", {0, 0, 0});
    wall("Left", {-0.9f, 0, 3}, {1, 2, 1});
    wall("Right", {0.9f, 0, 3}, {1, 2, 1});
    Recorder& mine = recorder(player);
    mine.onEnter = [&] { player.setActive(false); };
    rb(player).setVelocity({0, 0, 10});
    t.driver.frames(30);
    EXPECT_EQ(mine.events.size(), 1u); // both walls are struck in one step; only the first is heard
    EXPECT_EQ(t->physics().colliderCount(), 2u);
    float z = player.transform().position().z;
    t.driver.frames(10);
    EXPECT_FLOAT_EQ(player.transform().position().z, z); // out of the world, not moved any more

    player.setActive(true); // back in the world, where it already touches the walls
    t.driver.frame();
    EXPECT_EQ(mine.events.size(), 2u);
}

TEST_F(PhysicsWorldTest, ADisabledColliderIsStruckNoMoreAndADestroyedOneLeavesTheWorld) {
    GameObject& player = car("Player", {0, 0, 0});
    GameObject& gate = wall("Gate", {0, 0, 5});
    Recorder& mine = recorder(player);
    mine.onEnter = [&] { gate.getComponent<BoxCollider>()->setEnabled(false); };
    for (int i = 0; i < 90; ++i) {
        rb(player).setVelocity({0, 0, 6});
        t.driver.frame();
    }
    EXPECT_EQ(mine.events, std::vector<std::string>{"hit:Gate"});
    EXPECT_GT(player.transform().position().z, 6); // drove through once it was off

    EXPECT_EQ(t->physics().colliderCount(), 1u);
    t->destroy(player);
    t.driver.frame();
    EXPECT_EQ(t->physics().colliderCount(), 0u);
}

TEST_F(PhysicsWorldTest, TriggersReportEnterStayAndExitOnceEach) {
    GameObject& player = car("Player", {0, 0, 0});
    GameObject& zone = wall("Zone", {0, 0, 6}, {6, 1, 2}, true);
    Recorder& mine = recorder(player);
    Recorder& theirs = recorder(zone);
    for (int i = 0; i < 120; ++i) {
        rb(player).setVelocity({0, 0, 6});
        t.driver.frame();
    }
    EXPECT_EQ(mine.count("enter:Zone"), 1);
    EXPECT_EQ(mine.count("exit:Zone"), 1);
    // Inside from z = 3 to z = 9 at 6 m/s: about a second of frames, the first one being the enter.
    EXPECT_NEAR(mine.count("stay:Zone"), 59, 2);
    EXPECT_EQ(mine.events.front(), "enter:Zone");
    EXPECT_EQ(mine.events.back(), "exit:Zone");
    EXPECT_EQ(theirs.count("enter:Player"), 1);
    EXPECT_EQ(theirs.count("exit:Player"), 1);
    EXPECT_EQ(mine.count("hit:Zone"), 0); // a trigger never collides
    EXPECT_GT(player.transform().position().z, 10);
}

TEST_F(PhysicsWorldTest, TriggersNeedABodyOnOneSideAndKinematicIsEnough) {
    GameObject& lamp = wall("Lamp", {0, 0, 0}, {2, 2, 2}, true);
    GameObject& post = wall("Post", {0.5f, 0, 0}, {1, 1, 1});
    Recorder& heard = recorder(lamp);
    t.driver.frames(5);
    EXPECT_TRUE(heard.events.empty()); // two static colliders never meet

    GameObject& walker = object("Walker", {5, 0, 0});
    auto& capsule = walker.addComponent<CapsuleCollider>();
    capsule.setRadius(0.4f);
    capsule.setTrigger(true);
    walker.addComponent<Rigidbody>().isKinematic = true;
    for (int i = 0; i < 60 && heard.events.empty(); ++i) {
        walker.transform().translate({-0.1f, 0, 0});
        t.driver.frame();
    }
    EXPECT_EQ(heard.events, std::vector<std::string>{"enter:Walker"});
    (void)post;
}

TEST_F(PhysicsWorldTest, AKinematicBodyMovedByItsTransformPushesADynamicOne) {
    GameObject& truck = wall("Truck", {0, 0, 0}, {2, 2, 4});
    truck.addComponent<Rigidbody>().isKinematic = true;
    GameObject& player = car("Player", {0, 0, 5});
    Recorder& mine = recorder(player);
    for (int i = 0; i < 60; ++i) {
        truck.transform().translate({0, 0, 0.1f});
        t.driver.frame();
    }
    EXPECT_NEAR(truck.transform().position().z, 6, 1e-4f); // the transform rules a kinematic body
    EXPECT_GT(player.transform().position().z, 9.5f);      // pushed ahead of it
    EXPECT_EQ(mine.count("hit:Truck"), 1);
    EXPECT_NEAR(rb(truck).velocity().z, 6, 0.01f);
}

// Box2D moves a body at most 2 m a step: a longer sweep still ends where the game put the
// body, and a collider synced during it has its outline where its transform is.
TEST_F(PhysicsWorldTest, AKinematicBodyEndsAFarSweepAtItsTransform) {
    GameObject& truck = wall("Truck", {0, 0, 0}, {2, 2, 4});
    truck.addComponent<Rigidbody>().isKinematic = true;
    t.driver.frame();
    truck.transform().setPosition({0, 0, 3});
    truck.getComponent<BoxCollider>()->setSize({2, 2, 5}); // synced while the body sweeps
    t.driver.frame();
    auto hit = t->physics().raycast({0, 0, 20}, {0, 0, -20});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.z, 5.5f, 0.02f); // the front of a 5 m box centred at 3
    EXPECT_EQ(t->physics().validate(), std::vector<std::string>{});
}

TEST_F(PhysicsWorldTest, TheGameCanTeleportABodyAndTurnItIntoAKinematicOne) {
    GameObject& player = car("Player", {0, 0, 0});
    rb(player).setVelocity({0, 0, 5});
    t.driver.frames(10);
    player.transform().setPosition({20, 1, -20});
    player.transform().setEulerAngles({0, 90, 0});
    t.driver.frame();
    Vec3 p = player.transform().position();
    EXPECT_NEAR(p.x, 20, 1e-3f);
    EXPECT_NEAR(p.z, -20 + 5.0f / 60, 1e-3f); // keeps its velocity through the jump
    EXPECT_NEAR(player.transform().eulerAngles().y, 90, 1e-2f);

    rb(player).isKinematic = true;
    t.driver.frames(30);
    EXPECT_NEAR(player.transform().position().z, p.z, 1e-4f);
    EXPECT_FLOAT_EQ(rb(player).velocity().length(), 0);
}

TEST_F(PhysicsWorldTest, DragSlowsABodyByItsFractionPerSecond) {
    GameObject& a = car("A", {0, 0, 0});
    GameObject& b = car("B", {10, 0, 0});
    rb(b).drag = 3;
    rb(a).setVelocity({0, 0, 10});
    rb(b).setVelocity({0, 0, 10});
    t.driver.advance(1);
    EXPECT_NEAR(rb(a).velocity().z, 10, 1e-3f);
    EXPECT_LT(rb(b).velocity().z, 10 * 0.3f);
    EXPECT_GT(rb(b).velocity().z, 0);
}

TEST_F(PhysicsWorldTest, ForcesAndImpulsesMoveByTheBodysMass) {
    GameObject& a = car("A", {0, 0, 0});
    rb(a).addForce({0, 0, 1000}, ForceMode::Impulse); // 1000 kg: 1 m/s at once
    EXPECT_NEAR(rb(a).velocity().z, 1, 1e-5f);
    t.driver.frame();
    for (int i = 0; i < 60; ++i) {
        rb(a).addForce({2000, 0, 0}); // 2 m/s² for a second
        t.driver.frame();
    }
    EXPECT_NEAR(rb(a).velocity().x, 2, 0.01f);
    EXPECT_NEAR(rb(a).velocity().z, 1, 0.01f);
}

struct FootprintCase {
    const char* what;
    std::function<void(GameObject&)> build;
    float face; // where a probe arriving along -x stops: the outline's reach towards it
    friend void PrintTo(const FootprintCase& c, std::ostream* os) { *os << c.what; }
};

class FootprintTest : public PhysicsWorldTest, public ::testing::WithParamInterface<FootprintCase> {};

TEST_P(FootprintTest, AProbeStopsAtTheOutline) {
    GameObject& target = object("Target", {0, 0, 0});
    GetParam().build(target);
    GameObject& probe = object("Probe", {-10, 0, 0});
    probe.addComponent<SphereCollider>().setRadius(0.5f);
    probe.addComponent<Rigidbody>();
    for (int i = 0; i < 180; ++i) {
        probe.getComponent<Rigidbody>()->setVelocity({4, 0, 0});
        t.driver.frame();
    }
    EXPECT_NEAR(probe.transform().position().x, -GetParam().face - 0.5f, 0.05f) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, FootprintTest,
    ::testing::Values(FootprintCase{"box",
                                    [](GameObject& o) {
                                        o.addComponent<BoxCollider>().setSize({4, 1, 1});
                                    },
                                    2},
                      FootprintCase{"scaled sphere",
                                    [](GameObject& o) {
                                        o.transform().setLocalScale({2, 1, 2});
                                        o.addComponent<SphereCollider>().setRadius(1);
                                    },
                                    2},
                      FootprintCase{"standing capsule",
                                    [](GameObject& o) { o.addComponent<CapsuleCollider>().setRadius(1.5f); },
                                    1.5f},
                      FootprintCase{"capsule lying along x",
                                    [](GameObject& o) {
                                        auto& c = o.addComponent<CapsuleCollider>();
                                        c.setRadius(1);
                                        c.setHeight(6);
                                        c.setDirection(0);
                                    },
                                    3},
                      FootprintCase{"box turned a quarter",
                                    [](GameObject& o) {
                                        o.transform().setEulerAngles({0, 90, 0});
                                        o.addComponent<BoxCollider>().setSize({1, 1, 6});
                                    },
                                    3},
                      FootprintCase{"mesh of a scaled box",
                                    [](GameObject& o) {
                                        o.transform().setLocalScale({5, 1, 1});
                                        o.addComponent<MeshRenderer>();
                                        o.addComponent<MeshCollider>();
                                    },
                                    2.5f},
                      FootprintCase{"box off centre",
                                    [](GameObject& o) {
                                        auto& b = o.addComponent<BoxCollider>();
                                        b.setSize({2, 1, 1});
                                        b.setCenter({1, 0, 0});
                                    },
                                    0}));

TEST_F(PhysicsWorldTest, TheGameReshapingAColliderOrItsObjectIsPickedUp) {
    GameObject& player = car("Player", {0, 0, 0});
    GameObject& post = wall("Post", {0, 0, 10}, {1, 1, 1});
    EXPECT_NEAR(driveFromStart(player), 10 - 0.5f - 2, 0.05f);
    post.getComponent<BoxCollider>()->setSize({1, 1, 5});
    EXPECT_NEAR(driveFromStart(player), 10 - 2.5f - 2, 0.05f);
    player.transform().setLocalScale({1, 1, 2}); // the car twice as long
    EXPECT_NEAR(driveFromStart(player), 10 - 2.5f - 4, 0.05f);
    GameObject& bumper = player.createChild("Bumper"); // a child collider moves with its body
    bumper.transform().setLocalPosition({0, 0, 2.5f}); // 5 m ahead at the body's scale, 2 m long
    bumper.addComponent<BoxCollider>().setSize({1, 1, 1});
    EXPECT_NEAR(driveFromStart(player), 10 - 2.5f - 6, 0.05f);
}

// The world keeps what it found around a collider (its mesh, its rigid body, the static

// A static collider is looked at only when its object tells the world it changed: every way the
// game can change it after many still steps must still reach the world, through a parent too,
// and after the game read its placement in between.
TEST_F(PhysicsWorldTest, AStaticColliderChangedAfterManyStillStepsIsMetAsItIsNow) {
    GameObject& player = car("Player", {0, 0, 0});
    GameObject& gate = object("Gate", {0, 0, 10});
    GameObject& bar = gate.createChild("Bar");
    bar.addComponent<BoxCollider>().setSize({4, 1, 1});
    EXPECT_NEAR(driveFromStart(player), 10 - 0.5f - 2, 0.05f);
    gate.transform().setPosition({0, 0, 14}); // the parent moves
    EXPECT_NEAR(driveFromStart(player), 14 - 0.5f - 2, 0.05f);
    EXPECT_NEAR(bar.transform().position().z, 14, 1e-4f); // read, then the parent grows
    gate.transform().setLocalScale({1, 1, 3});
    EXPECT_NEAR(driveFromStart(player), 14 - 1.5f - 2, 0.05f);
    bar.getComponent<BoxCollider>()->setCenter({0, 0, -0.5f}); // 1.5 m nearer at the parent's scale
    EXPECT_NEAR(driveFromStart(player), 11 - 2, 0.05f);
    bar.getComponent<BoxCollider>()->setTrigger(true); // driven through: 12 m in the two seconds
    EXPECT_NEAR(driveFromStart(player), 12, 0.05f);
}
// triggers) until something says it changed: each of those changes is picked up at once.
TEST_F(PhysicsWorldTest, WhatAColliderMovesWithOrIsShapedByIsFoundAgainWhenItChanges) {
    GameObject& player = car("Player", {0, 0, 0});
    // A mesh collider takes the shape of a mesh added later, and is gone with the mesh.
    GameObject& post = object("Post", {0, 0, 10});
    post.addComponent<MeshCollider>();
    EXPECT_GT(driveFromStart(player), 11);
    post.addComponent<MeshRenderer>();
    EXPECT_NEAR(driveFromStart(player), 10 - 0.5f - 2, 0.05f);
    t->destroy(*post.getComponent<MeshRenderer>());
    EXPECT_GT(driveFromStart(player), 11);

    // A crate put on the car (under an object of its own) moves with it and meets what it meets.
    GameObject& wallAhead = wall("Wall", {0, 0, 11});
    GameObject& holder = object("Holder", {3, 0, 1});
    holder.createChild("Crate").addComponent<BoxCollider>().setSize({1, 1, 1});
    t.driver.frame();
    holder.setParent(&player);
    holder.transform().setLocalPosition({0, 0, 3.5f});
    EXPECT_NEAR(driveFromStart(player), 11 - 0.5f - 4, 0.05f);
    holder.setParent(nullptr); // left behind: static, where it was
    holder.transform().setPosition({3, 0, 0});
    EXPECT_NEAR(driveFromStart(player), 11 - 0.5f - 2, 0.05f);

    // A static trigger the game moves is met where it is now, not where it was; more static
    // triggers than moving colliders, so the car asks for them.
    wallAhead.setActive(false);
    wall("Far", {50, 0, 50}, {2, 1, 2}, true);
    GameObject& zone = wall("Zone", {30, 0, 6}, {4, 1, 2}, true); // off the road
    Recorder& heard = recorder(player);
    driveFromStart(player);
    EXPECT_TRUE(heard.events.empty());
    zone.transform().setPosition({0, 0, 6});
    driveFromStart(player);
    EXPECT_EQ(heard.count("enter:Zone"), 1);
    zone.transform().setPosition({30, 0, 6});
    heard.events.clear();
    driveFromStart(player);
    EXPECT_TRUE(heard.events.empty());
}

TEST_F(PhysicsWorldTest, AColliderOfNoAreaOrAMeshColliderWithoutAMeshIsIgnored) {
    GameObject& flat = object("Flat", {0, 0, 0});
    flat.addComponent<BoxCollider>().setSize({0, 1, 5});
    object("Empty", {0, 0, 0}).addComponent<MeshCollider>();
    GameObject& probe = car("Probe", {-5, 0, 0});
    Recorder& heard = recorder(probe);
    for (int i = 0; i < 120; ++i) {
        rb(probe).setVelocity({5, 0, 0});
        t.driver.frame();
    }
    EXPECT_TRUE(heard.events.empty());
    EXPECT_GT(probe.transform().position().x, 4);
}

} // namespace
