#pragma once
// The real gameplay scene started straight from a selection, with helpers to touch the rules the
// way the physics would and to time what happens on the simulated clock.

#include "gameplay/CarSelection.h"
#include "gameplay/ClashCounting.h"
#include "gameplay/CollisionControl2.h"
#include "gameplay/GamePlay2.h"
#include "gameplay/LevelSelection.h"
#include "menu/Mainmenu2.h"
#include "platform/engine/Engine.h"
#include "platform/engine/physics/Physics.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace gameplay_tests {

class GameplayTest : public ::testing::Test {
protected:
    testing_support::GameFixture g;

    engine::Engine& e() { return *g.engine; }
    /// Loads the gameplay scene with the selection set and runs its first frame.
    void startLevel(int mode, int level, int car = 1) {
        Mainmenu2::modeno(e()) = mode;
        Mainmenu2::levelNo(e()) = level;
        Mainmenu2::carNumber(e()) = car;
        g.driver.start(2);
        g.driver.frame();
    }
    engine::GameObject& obj(const std::string& path) {
        engine::GameObject* o = e().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    bool active(const std::string& path) { return obj(path).activeInHierarchy(); }
    GamePlay2& game() { return *GamePlay2::Instance(e()); }
    CollisionControl2& rules() { return *CollisionControl2::Instance(e()); }
    engine::GameObject& car() { return *CarSelection::activePlayer(e()); }

    /// Presses the button at `path` as a player's tap would; fails when it takes no press.
    void press(const std::string& path) {
        auto* b = obj(path).getComponent<engine::Button>();
        ASSERT_TRUE(b && b->press()) << path;
    }
    void pressWhenShown(const std::string& path, double limit = 20) {
        ASSERT_TRUE(g.driver.runUntil([&] { return e().find(path) && active(path); }, limit)) << path;
        press(path);
    }
    /// The player's way to the wheel: the start button, then the seat belt.
    void takeTheWheel() {
        pressWhenShown("Canvas/StartBtn", 30);
        pressWhenShown("Canvas/SeatBeltBtn", 2);
    }
    /// Takes the wheel, lets the engine sequence end and places the vehicle at (x, z).
    void takeTheWheelAt(float x, float z, float yaw = 0) {
        takeTheWheel();
        g.driver.advance(4);
        placeCar(x, z, yaw);
    }
    /// Places the vehicle at (x, z) heading `yaw` degrees, as a level's start marker would.
    void placeCar(float x, float z, float yaw = 0) {
        car().transform().setPosition({x, 0, z});
        car().transform().setEulerAngles({0, yaw, 0});
    }
    /// The arrow keys: 1 forward, -1 back, 0 none.
    void pedal(float vertical) { e().input().setAxis("Vertical", vertical); }
    /// Analytics events sent so far whose name contains `part` ("_leve_fail_", "_level_pause_").
    int events(const std::string& part) {
        int n = 0;
        for (const auto& ev : g.analytics->events())
            n += ev.find(part) != std::string::npos;
        return n;
    }
    /// A new tagged prop with a box collider and children "Child0", "Child1" (inactive).
    engine::GameObject& prop(const std::string& tag, bool trigger = false) {
        engine::GameObject& o = e().activeScene().createObject("Prop" + std::to_string(++props_));
        o.setTag(tag);
        o.addComponent<engine::BoxCollider>().setTrigger(trigger);
        o.addComponent<engine::MeshCollider>();
        o.addComponent<engine::CapsuleCollider>().setTrigger(trigger);
        o.createChild("Child0").setActive(false);
        o.createChild("Child1").setActive(false);
        return o;
    }
    /// The vehicle strikes `o`, as a contact would report it.
    void hit(engine::GameObject& o) {
        engine::Collision c;
        c.gameObject = &o;
        rules().onCollisionEnter(c);
    }
    /// The vehicle enters the trigger `o`.
    void enter(engine::GameObject& o) { rules().onTriggerEnter(*o.getComponent<engine::Collider>()); }
    /// Scaled seconds from now until `condition` holds (within `limit`), or -1.
    template <class F> double secondsUntil(F condition, double limit = 60) {
        const double t0 = e().time().time();
        if (!g.driver.runUntil(condition, limit))
            return -1;
        return e().time().time() - t0;
    }
    /// Hands the level to the autopilot and runs until its end panel shows (within `limit`
    /// scaled seconds); whether it did, with a trace of the drive each second for the failure.
    struct Drive {
        bool ended = false;
        std::string trace;
    };
    Drive driveWithAutopilot(double limit);
    static constexpr double kFrame = 1.0 / 60;

private:
    int props_ = 0;
};

} // namespace gameplay_tests
