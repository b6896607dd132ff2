#pragma once
// A car in the ground plane: engine, brakes, front-wheel steering, tyre grip and a top speed.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {

class GameObject;
class Rigidbody;

enum class Gear { First, Reverse };
enum class Headlights { Off, Low, LowAndHigh };
enum class Indicators { Off, Left, Right };

/// Drives the Rigidbody on its object like a car (a bicycle model: the front wheels steer, the
/// rear axle follows). Speeds are in km/h. The defaults make a small car: 0 to 70 km/h in about
/// four seconds, a turning circle of about 11 m (2 x wheel base / tan(steer angle)), which fits
/// the 60 m parking areas.
///
/// A player-controlled vehicle reads the keyboard and the on-screen controls (DriverControls)
/// every frame; others take their inputs from `setInputs`. A killed engine ignores the throttle
/// until it is started again; brakes and steering still work. A kinematic body is not driven.
class VehicleController : public Component {
public:
    /// Push of the engine at full throttle, newtons.
    float engineForce = 7000;
    /// Hold of the brakes at full brake, newtons.
    float brakeForce = 14000;
    /// Slowing when neither gas nor brake is pressed, m/s².
    float rollingResistance = 0.8f;
    /// Steering lock of the front wheels, degrees.
    float maxSteerAngle = 25;
    /// How fast the front wheels turn, degrees per second.
    float steerSpeed = 150;
    /// Distance between the axles, metres.
    float wheelBase = 2.6f;
    /// Sideways acceleration the tyres hold before the car slides wide, m/s².
    float lateralGrip = 9;
    /// Forward top speed, km/h.
    float topSpeed = 70;
    /// Top speed in reverse gear, km/h.
    float reverseTopSpeed = 20;
    /// How fast keyboard pedals travel, full strokes per second.
    float pedalSpeed = 4;
    bool playerControlled = true;

    /// Lamp objects switched by the lights: low beams, high beams, the indicators' lamps.
    Ref<GameObject> lowBeams, highBeams, leftIndicatorLamps, rightIndicatorLamps;
    /// One on-off cycle of an indicator, seconds.
    float indicatorPeriod = 0.8f;

    VehicleController();

    void startEngine() { engineRunning_ = true; }
    /// Stops the engine; the throttle does nothing until startEngine.
    void killEngine() { engineRunning_ = false; }
    bool engineRunning() const { return engineRunning_; }

    Gear gear() const { return gear_; }
    void setGear(Gear gear) { gear_ = gear; }

    /// Speed over the ground, km/h, as of the last physics step.
    float currentSpeed() const;
    /// Speed along the car's forward axis, km/h (negative when rolling backwards).
    float forwardSpeed() const;

    /// Inputs for vehicles the player does not drive: throttle and brake 0 to 1, steering -1
    /// (left) to 1 (right). A player-controlled vehicle overwrites them every frame.
    void setInputs(float throttle, float brake, float steering);
    float throttleInput() const { return throttle_; }
    float brakeInput() const { return brake_; }
    float steeringInput() const { return steering_; }
    /// Angle of the front wheels now, degrees, positive to the right.
    float steerAngle() const { return steerAngle_; }

    Headlights headlights() const { return headlights_; }
    void setHeadlights(Headlights lights);
    /// Off, low, low and high, off again.
    Headlights cycleHeadlights();
    Indicators indicators() const { return indicators_; }
    void setIndicators(Indicators indicators);
    /// Whether the blinking indicator lamp is lit at this moment.
    bool indicatorLit() const;

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void readPlayerControls(float dt, float forwardMetresPerSecond);
    void drive(Rigidbody& body, float dt);
    void showLamps();

    bool engineRunning_ = true;
    Gear gear_ = Gear::First;
    float throttle_ = 0, brake_ = 0, steering_ = 0;
    float keyboardThrottle_ = 0, keyboardBrake_ = 0;
    float steerAngle_ = 0;
    Headlights headlights_ = Headlights::Off;
    Indicators indicators_ = Indicators::Off;
};

} // namespace engine
