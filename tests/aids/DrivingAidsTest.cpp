// The aids while driving a car-parking level, reached as a player reaches them: start, belt,
// then the sensor bars near a parked car and the view from above.

#include "gameplay/GameplayFixture.h"

#include "gameplay/aids/ParkingSensors.h"

using namespace gameplay_tests;

namespace {

class DrivingAids : public GameplayTest {
protected:
    void drive(int level) {
        startLevel(2, level);
        g.driver.runUntil([&] { return active("Canvas/StartBtn"); }, 30);
        press("Canvas/StartBtn");
        g.driver.runUntil([&] { return active("Canvas/SeatBeltBtn"); }, 5);
        press("Canvas/SeatBeltBtn");
        g.driver.frames(2);
    }
    void press(const std::string& path) {
        ASSERT_TRUE(obj(path).getComponent<engine::Button>()->press()) << path;
        g.driver.frame();
    }
    void place(engine::Vec3 at) {
        car().transform().setPosition(at);
        car().transform().setRotation({});
        car().getComponent<engine::Rigidbody>()->setVelocity({});
        g.driver.frames(2);
    }
    std::string text(const std::string& path) { return obj(path).getComponent<engine::Text>()->text; }
    engine::AudioSource& beep() { return *obj("Canvas/Sensors").getComponent<engine::AudioSource>(); }
};

TEST_F(DrivingAids, SensorBarsAndBeepsFollowAParkedCarAhead) {
    drive(1);
    EXPECT_FALSE(active("Canvas/Sensors/Front"));
    // A metre behind the parked car on the left of the bay (its tail at z = 28.3).
    place({-5.5f, 0, 28.3f - 1.0f - 2.2f});
    ASSERT_TRUE(active("Canvas/Sensors/Front"));
    EXPECT_FALSE(active("Canvas/Sensors/Rear"));
    EXPECT_EQ(text("Canvas/Sensors/Front/Reading"), "1.0 m");
    const int before = beep().plays();
    g.driver.advance(1);
    const int oneMetre = beep().plays() - before;
    EXPECT_GE(oneMetre, 3) << "about every 0.28 s";
    EXPECT_LE(oneMetre, 4);

    place({-5.5f, 0, 28.3f - 0.3f - 2.2f});
    EXPECT_TRUE(beep().loop && beep().isPlaying()) << "a steady tone when very close";
    EXPECT_EQ(text("Canvas/Sensors/Front/Reading"), "0.3 m");

    place({0, 0, -15});
    EXPECT_FALSE(active("Canvas/Sensors/Front"));
    EXPECT_FALSE(beep().isPlaying());
}

TEST_F(DrivingAids, TheViewFromAboveNeedsNoAdAndPutsTheNoseUp) {
    drive(1);
    ASSERT_TRUE(active("Canvas/TopCamBtn"));
    press("Canvas/TopCamBtn");
    g.driver.frame();
    engine::Camera* cam = engine::Camera::current(e());
    ASSERT_EQ(cam->gameObject().name(), "TopViewCam");
    EXPECT_EQ(e().overlays().fullScreen(), nullptr) << "no ad for it";
    const engine::Vec3 nose = cam->viewportPoint(car().transform().transformPoint({0, 0, 2}), 16.0f / 9);
    EXPECT_NEAR(nose.x, 0.5f, 0.01f);
    EXPECT_GT(nose.y, 0.55f);
    press("Canvas/TopCamBtn");
    g.driver.frame();
    EXPECT_EQ(engine::Camera::current(e())->gameObject().name(), "VehicleCam");
}

} // namespace
