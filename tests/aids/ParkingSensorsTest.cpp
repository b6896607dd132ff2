// The parking sensors read the physics world: in a small fixture their distance is the one a
// plain Box2D ray cast over the same shapes finds; bars and beeps follow the distance.

#include "gameplay/aids/ParkingSensors.h"
#include "platform/engine/physics/Physics.h"
#include "support/TestEngine.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {

class SensorFixture : public ::testing::Test {
protected:
    GameObject& box(std::string name, Vec3 at, Vec3 size, float yaw = 0) {
        GameObject& o = t->activeScene().createObject(std::move(name));
        o.transform().setPosition(at);
        o.transform().setRotation(Quat::axisAngle(Vec3::up(), yaw));
        o.addComponent<BoxCollider>().setSize(size);
        return o;
    }
    // The same ray through a world of our own, straight in Box2D (x, z -> x, y).
    static float box2dDistance(b2Vec2 from, b2Vec2 to, b2Vec2 wallCentre, b2Vec2 wallHalf, float wallAngle) {
        b2World world(b2Vec2(0, 0));
        b2BodyDef def;
        def.position = wallCentre;
        def.angle = wallAngle;
        b2PolygonShape shape;
        shape.SetAsBox(wallHalf.x, wallHalf.y);
        world.CreateBody(&def)->CreateFixture(&shape, 0);
        struct Closest : b2RayCastCallback {
            float fraction = 1;
            float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float f) override {
                fraction = std::min(fraction, f);
                return f;
            }
        } closest;
        world.RayCast(&closest, from, to);
        return closest.fraction * b2Distance(from, to);
    }

    testing_support::TestEngine t;
};

TEST_F(SensorFixture, TheFrontDistanceIsWhatBox2DFindsAndTriggersAndTheCarItselfAreIgnored) {
    GameObject& car = box("Car", {0, 0, 0}, {2, 1.5f, 4.4f});
    car.addComponent<Rigidbody>().isKinematic = true;
    // A wall ahead, turned a little, so the three rays meet it at different distances.
    const float yaw = 12;
    box("Wall", {0.4f, 0, 4.1f}, {6, 2, 0.5f}, yaw);
    box("Trigger", {0, 0, 2.8f}, {6, 2, 0.5f}).getComponent<BoxCollider>()->setTrigger(true);
    t.driver.frame();

    const auto front = aids::sensorDistance(car, true);
    ASSERT_TRUE(front);
    // The nearest of the three rays from the bumper (0.15 m inside it), measured from the bumper.
    float expected = 1e9f;
    for (float x : {-0.85f, 0.0f, 0.85f}) {
        // Our yaw turns +z towards +x; Box2D's angle is the other way round.
        const float d = box2dDistance({x, 2.05f}, {x, 5.2f}, {0.4f, 4.1f}, {3, 0.25f}, -yaw * kDegToRad);
        expected = std::min(expected, d - 0.15f);
    }
    EXPECT_NEAR(*front, expected, 1e-3f);
    EXPECT_LT(*front, 1.8f);
    EXPECT_FALSE(aids::sensorDistance(car, false)) << "nothing behind";

    box("Post", {0, 0, -3.2f}, {0.3f, 1, 0.3f});
    t.driver.frame();
    const auto rear = aids::sensorDistance(car, false);
    ASSERT_TRUE(rear);
    EXPECT_NEAR(*rear, 3.2f - 0.15f - 2.2f, 1e-3f);
}

TEST(ParkingSensors, BarsFillAndBeepsQuickenAsTheObstacleComesCloser) {
    struct Case {
        std::optional<float> distance;
        int segments;
        std::optional<double> beep;
    };
    const Case cases[] = {
        {std::nullopt, 0, std::nullopt},
        {3.5f, 0, std::nullopt},
        {3.0f, 1, 0.8},
        {1.7f, 2, 0.46},
        {1.0f, 3, 0.2769},
        {0.5f, 4, 0.1462},
        {0.3f, 4, 0.0},
        {0.0f, 4, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance ? *c.distance : -1.0f);
        EXPECT_EQ(aids::sensorSegments(c.distance), c.segments);
        const auto beep = aids::sensorBeepInterval(c.distance);
        ASSERT_EQ(beep.has_value(), c.beep.has_value());
        if (beep) {
            EXPECT_NEAR(*beep, *c.beep, 1e-3);
        }
    }
}

} // namespace
