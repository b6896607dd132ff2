/*
 * Runs a vehicle through simulated frames, 60 to the second, and checks its speed, distance and
 * path against worked-out numbers. Inputs reach it in two ways: with playerControlled off, the
 * test feeds setInputs before every frame; otherwise the controller takes them from the keyboard
 * axes or from the on-screen controls collected in DriverControls. Speeds are in km/h and
 * positions in metres, and forwardSpeed is negative when rolling backwards. The car's state
 * carries over between calls in a test, so a later drive starts at the speed the last one left.
 */
#include "platform/vehicle/VehicleController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/physics/Physics.h"
#include "platform/vehicle/DriveButton.h"
#include "platform/vehicle/DriverControls.h"
#include "platform/vehicle/SteeringWheel.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

class VehicleTest : public ::testing::Test {
protected:
    VehicleTest() {
        car = &t->activeScene().createObject("Car");
        car->addComponent<BoxCollider>().setSize({1.8f, 1.4f, 4.2f});
        car->addComponent<Rigidbody>().mass = 1200;
        vehicle = &car->addComponent<VehicleController>();
    }
    /// Drives with fixed inputs for `seconds`; returns the highest speed seen.
    float drive(float throttle, float brake, float steering, double seconds) {
        // Without this the player's controls would compete with the fixed inputs. It stays off
        // after the call.
        vehicle->playerControlled = false;
        float highest = 0;
        // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole
        // number does not lose one. Three seconds are 180 frames.
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) {
            vehicle->setInputs(throttle, brake, steering);
            t.driver.frame();
            highest = std::max(highest, vehicle->currentSpeed());
        }
        return highest;
    }
    Vec3 position() const { return car->transform().position(); }

    testing_support::TestEngine t;
    GameObject* car = nullptr;
    VehicleController* vehicle = nullptr;
};

TEST_F(VehicleTest, ReachesItsTopSpeedAndNoMore) {
    EXPECT_LE(drive(1, 0, 0, 10), 70.01f);
    EXPECT_NEAR(vehicle->currentSpeed(), 70, 0.05f);
    // Lowered below its speed (the car-parking levels' 35), the engine stops pushing and the car
    // rolls down to it, then holds it.
    vehicle->topSpeed = 35;
    // The peak of this run is ignored because it begins at 70. Rolling from 19.4 to 9.7 m/s at
    // about 0.8 m/s² takes some 12 s, so after 14 s the next run can be held to 35.
    drive(1, 0, 0, 14);
    EXPECT_LE(drive(1, 0, 0, 3), 35.01f);
    EXPECT_NEAR(vehicle->currentSpeed(), 35, 0.05f);
}

TEST_F(VehicleTest, GetsToSeventyInAboutFourSeconds) {
    drive(1, 0, 0, 4);
    EXPECT_GT(vehicle->currentSpeed(), 65);
    EXPECT_GT(position().z, 30);
}

TEST_F(VehicleTest, AKilledEngineIgnoresThrottleUntilStarted) {
    vehicle->killEngine();
    drive(1, 0, 0, 3);
    EXPECT_FLOAT_EQ(vehicle->currentSpeed(), 0);
    EXPECT_FLOAT_EQ(position().z, 0);

    vehicle->startEngine();
    drive(1, 0, 0, 2);
    float moving = vehicle->currentSpeed();
    EXPECT_GT(moving, 30);
    vehicle->killEngine(); // killed on the move: it rolls on and slows, it never speeds up
    // The peak over the whole run is compared, so a push in even one frame would show, not just a
    // higher speed at the end.
    float highest = drive(1, 0, 0, 2);
    EXPECT_LE(highest, moving + 0.01f);
    EXPECT_LT(vehicle->currentSpeed(), moving);
    EXPECT_FALSE(vehicle->engineRunning());
}

TEST_F(VehicleTest, BrakesStopItWithinItsBrakingDistanceAndItStaysStopped) {
    drive(1, 0, 0, 15); // 70 km/h
    float from = position().z;
    // At about 12.5 m/s² the car stands after roughly 1.6 s; the rest of the 4 s is spent at rest
    // with the brake on.
    drive(0, 1, 0, 4);
    EXPECT_FLOAT_EQ(vehicle->currentSpeed(), 0);
    // 19.4 m/s at 11.7 m/s² of braking and 0.8 of rolling resistance: about 15 m.
    EXPECT_NEAR(position().z - from, 15.2f, 0.5f);
    float stopped = position().z;
    drive(0, 1, 0, 2);
    // Exact equality: a held brake must not creep the car or push it backwards.
    EXPECT_FLOAT_EQ(position().z, stopped);
}

TEST_F(VehicleTest, ReverseGearDrivesBackwardsUpToItsOwnTopSpeed) {
    vehicle->setGear(Gear::Reverse);
    // Throttle stays positive in reverse; the gear alone decides the direction of the push.
    float highest = drive(1, 0, 0, 10);
    EXPECT_LT(position().z, -20);
    EXPECT_NEAR(vehicle->forwardSpeed(), -20, 0.05f);
    EXPECT_LE(highest, 20.01f);
    vehicle->setGear(Gear::First); // the engine brakes the backward roll, then drives forwards
    drive(1, 0, 0, 3);
    EXPECT_GT(vehicle->forwardSpeed(), 20);
}

TEST_F(VehicleTest, ItsTurningCircleFitsAParkingArea) {
    // At 10 km/h (2.8 m/s) on a radius of 5.6 m the sideways acceleration is about 1.4 m/s², low
    // enough for full steering lock. A lap of 35 m takes under 13 s, so 20 s cover the whole
    // circle.
    vehicle->topSpeed = 10;
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    vehicle->playerControlled = false;
    for (int i = 0; i < 60 * 20; ++i) {
        vehicle->setInputs(1, 0, 1);
        t.driver.frame();
        minX = std::min(minX, position().x), maxX = std::max(maxX, position().x);
        minZ = std::min(minZ, position().z), maxZ = std::max(maxZ, position().z);
    }
    // A full right-hand circle: 2 x 2.6 m / tan 25° = 11.2 m across.
    EXPECT_NEAR(maxX - minX, 11.2f, 0.5f);
    EXPECT_NEAR(maxZ - minZ, 11.2f, 0.5f);
    EXPECT_GT(minX, -0.5f); // to the right of where it started
}

TEST_F(VehicleTest, AtSpeedTheSteeringStaysWithinTheTyresGrip) {
    drive(1, 0, 0, 8);
    // From km/h to m/s, taken before the turn begins.
    float speed = vehicle->currentSpeed() / 3.6f;
    vehicle->playerControlled = false;
    float turned = 0;
    // Half a second lets the steering build up; only the last frame's turn rate is kept.
    for (int i = 0; i < 30; ++i) {
        vehicle->setInputs(1, 0, 1);
        t.driver.frame();
        turned = car->getComponent<Rigidbody>()->angularVelocity() * kDegToRad;
    }
    EXPECT_LE(speed * turned, vehicle->lateralGrip + 0.01f); // sideways acceleration v·ω
    // The lower bound matters too: without it, a car that hardly steered at speed would pass.
    EXPECT_GT(speed * turned, 0.5f * vehicle->lateralGrip);
}

TEST_F(VehicleTest, TheKeyboardDrivesBrakesAndReversesOnceStopped) {
    Input& in = t->input();
    in.setAxis("Vertical", 1);
    t.driver.advance(3);
    EXPECT_GT(vehicle->forwardSpeed(), 40);
    // The same axis value means two things: brake while the car rolls forwards, then drive in
    // Reverse once it has stopped. After one second it must still be braking in First.
    in.setAxis("Vertical", -1); // brakes first
    t.driver.advance(1);
    EXPECT_EQ(vehicle->gear(), Gear::First);
    EXPECT_GT(vehicle->brakeInput(), 0.9f);
    t.driver.advance(4); // stopped, then backwards
    EXPECT_EQ(vehicle->gear(), Gear::Reverse);
    EXPECT_LT(vehicle->forwardSpeed(), -10);
    in.setAxis("Vertical", 0);
    // The axis is released first, so the stop comes from the brake button alone while the car is
    // rolling backwards.
    in.setButtonHeld("Brake", true);
    t.driver.advance(2);
    EXPECT_FLOAT_EQ(vehicle->currentSpeed(), 0);
    in.setButtonHeld("Brake", false);
    in.setAxis("Vertical", 1);
    in.setAxis("Horizontal", -1);
    t.driver.advance(2);
    EXPECT_EQ(vehicle->gear(), Gear::First);
    // Nothing steered before this, so x was still about 0 and the whole offset comes from the left
    // turn.
    EXPECT_LT(position().x, -0.5f); // turned left
    EXPECT_LT(vehicle->steerAngle(), -20);
}

class OnScreenControlsTest : public VehicleTest {
protected:
    // The button is given no link to the car; what it does reaches the vehicle through
    // DriverControls.
    DriveButton& button(DriveAction action) {
        auto& b = t->activeScene().createObject("Button").addComponent<DriveButton>();
        b.action = action;
        return b;
    }
};

TEST_F(OnScreenControlsTest, HeldButtonsTravelLikePedalsAndLetGoWhenHidden) {
    DriveButton& gas = button(DriveAction::Gas);
    DriveButton& brake = button(DriveAction::Brake);
    gas.setHeld(true);
    t.driver.advance(1);
    EXPECT_FLOAT_EQ(gas.input(), 1);
    EXPECT_GT(vehicle->forwardSpeed(), 10);
    gas.setHeld(false);
    brake.setHeld(true);
    // The pedal moves over several frames: partly down after 6, fully down after 16. The vehicle
    // receives the same value.
    t.driver.frames(6); // a tenth of a second: halfway down
    EXPECT_GT(brake.input(), 0.3f);
    EXPECT_LT(brake.input(), 1);
    t.driver.frames(10);
    EXPECT_FLOAT_EQ(brake.input(), 1);
    EXPECT_FLOAT_EQ(vehicle->brakeInput(), 1);
    brake.setHeld(false);
    t.driver.frames(20);
    EXPECT_FLOAT_EQ(brake.input(), 0);

    gas.setHeld(true);
    t.driver.advance(0.5);
    // setHeld(false) is never called here. Hiding the button must let go of it, and the throttle
    // must be zero after one frame.
    gas.gameObject().setActive(false); // the controls go away mid-press
    t.driver.frame();
    EXPECT_FLOAT_EQ(vehicle->throttleInput(), 0);
}

TEST_F(OnScreenControlsTest, TheControlTypeChoosesButtonsOrWheelAndLastsAcrossScenes) {
    DriveButton& right = button(DriveAction::Right);
    auto& wheel = t->activeScene().createObject("Wheel").addComponent<SteeringWheel>();
    DriverControls& controls = DriverControls::of(*t);
    right.setHeld(true);
    wheel.grab();
    // The wheel is turned left while the right button is held, so the sign of the steering tells
    // which of the two is in use.
    wheel.turn(-135);
    t.driver.advance(0.5);
    EXPECT_GT(vehicle->steeringInput(), 0.99f); // touch-screen buttons by default
    EXPECT_FLOAT_EQ(controls.steering(), 1);

    // 2 selects the steering wheel. The right button is still held, but now only the wheel counts:
    // -135 degrees gives half steering to the left.
    controls.setControlType(2);
    t.driver.frame();
    EXPECT_FLOAT_EQ(controls.steering(), -0.5f);
    EXPECT_FLOAT_EQ(vehicle->steeringInput(), -0.5f);
    wheel.release();
    t.driver.advance(0.5);
    EXPECT_FLOAT_EQ(wheel.angle(), 0); // springs back

    // Steering with the keys turns the picture of the wheel, not the wheel's own steering.
    t->input().setAxis("Horizontal", 1);
    t.driver.advance(0.6);
    EXPECT_FLOAT_EQ(wheel.shownAngle(), wheel.maxAngle);
    // Turning right is a negative rotation about z, which the Euler angles report as 360 minus the
    // angle.
    EXPECT_NEAR(wheel.gameObject().transform().localEulerAngles().z, 360 - wheel.maxAngle, 0.01f);
    // The keys reach the vehicle directly, so the on-screen steering stays at 0 while the
    // vehicle's own input is 1.
    EXPECT_FLOAT_EQ(controls.steering(), 0);
    EXPECT_FLOAT_EQ(vehicle->steeringInput(), 1);
    t->input().setAxis("Horizontal", 0);
    t.driver.advance(0.6);
    EXPECT_FLOAT_EQ(wheel.shownAngle(), 0);

    // 1 is not a known type, so the earlier choice stays and the log says so.
    controls.setControlType(1);
    EXPECT_EQ(controls.controlType(), ControlType::SteeringWheel);
    EXPECT_TRUE(t.log->contains("Unknown control type 1 ignored"));

    t->scenes().setBuildList({{0, "Next", [](Scene&) {}}});
    // The new scene is empty. The control type outlives the change of scene, but the player's
    // vehicle went with the old one and must read as null.
    t->startScene(0);
    EXPECT_EQ(DriverControls::of(*t).controlType(), ControlType::SteeringWheel);
    EXPECT_EQ(DriverControls::of(*t).playerVehicle(), nullptr);
}

} // namespace
