/*
 * Turns pedals, gear and steering into a ground-plane velocity and a yaw rate, which it writes to
 * the Rigidbody on the same object. Each update refreshes the lamps, reads the controls if the
 * player drives, then advances the body's present velocity by one step. Enabling a
 * player-controlled vehicle registers it with DriverControls, and disabling withdraws it. Inside,
 * speeds are in metres per second; the public getters convert to km/h.
 */
#include "platform/vehicle/VehicleController.h"

#include "platform/engine/Engine.h"
#include "platform/engine/physics/Physics.h"
#include "platform/vehicle/DriverControls.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kKmh = 3.6f;
/// Below this the keyboard's brake key changes into reverse (and back), metres per second.
constexpr float kCreep = 0.5f;
/// The share of the tyres' grip the steering may use before the car slides wide.
constexpr float kSteerGripShare = 0.9f;

// Heading on the ground, with world z held in the result's y. A car pointing almost straight up or
// down has no usable heading, so +z stands in rather than a division by nearly zero.
Vec2 flatForward(const Transform& t) {
    Vec3 f = t.forward();
    float l = std::hypot(f.x, f.z);
    return l > 1e-6f ? Vec2{f.x / l, f.z / l} : Vec2{0, 1};
}
} // namespace

VehicleController::VehicleController() {
    operation("StartEngine", [this] { startEngine(); });
    operation("KillEngine", [this] { killEngine(); });
}

float VehicleController::currentSpeed() const {
    const Rigidbody* body = gameObject().getComponent<Rigidbody>();
    return body ? body->velocity().length() * kKmh : 0;
}

float VehicleController::forwardSpeed() const {
    const Rigidbody* body = gameObject().getComponent<Rigidbody>();
    if (!body)
        return 0;
    Vec2 f = flatForward(transform());
    Vec3 v = body->velocity();
    return (v.x * f.x + v.z * f.y) * kKmh;
}

void VehicleController::setInputs(float throttle, float brake, float steering) {
    throttle_ = clamp01(throttle);
    brake_ = clamp01(brake);
    steering_ = std::clamp(steering, -1.0f, 1.0f);
}

void VehicleController::setHeadlights(Headlights lights) {
    headlights_ = lights;
    showLamps();
}

Headlights VehicleController::cycleHeadlights() {
    // Indexed by the current value, so the order follows the enum: Off (0) gives Low, Low (1)
    // gives LowAndHigh, LowAndHigh (2) gives Off.
    static constexpr Headlights kNext[] = {Headlights::Low, Headlights::LowAndHigh, Headlights::Off};
    setHeadlights(kNext[static_cast<int>(headlights_)]);
    return headlights_;
}

void VehicleController::setIndicators(Indicators indicators) {
    indicators_ = indicators;
    showLamps();
}

bool VehicleController::indicatorLit() const {
    if (indicators_ == Indicators::Off || indicatorPeriod <= 0)
        return false;
    // Lit for the first half of each period of game time. With a period of 0.8 s, time 2.1 leaves
    // a remainder of 0.5, which is past 0.4, so the lamp is dark.
    return std::fmod(engine().time().time(), static_cast<double>(indicatorPeriod)) < indicatorPeriod * 0.5;
}

void VehicleController::onEnable() {
    if (playerControlled)
        DriverControls::of(engine()).setPlayerVehicle(*this);
}

void VehicleController::onDisable() {
    DriverControls::of(engine()).forgetPlayerVehicle(*this);
}

void VehicleController::update() {
    float dt = static_cast<float>(engine().time().deltaTime());
    // Done before the early return, so the lamps keep blinking on a vehicle that has no body or a
    // kinematic one.
    showLamps();
    Rigidbody* body = gameObject().getComponent<Rigidbody>();
    if (dt <= 0 || !body || body->isKinematic)
        return;
    if (playerControlled)
        readPlayerControls(dt, forwardSpeed() / kKmh);
    drive(*body, dt);
}

void VehicleController::readPlayerControls(float dt, float forward) {
    const Input& in = engine().input();
    const DriverControls& controls = DriverControls::of(engine());
    float vertical = std::clamp(in.getAxis("Vertical"), -1.0f, 1.0f);
    float gas = 0, brake = in.getButton("Brake") ? 1.0f : 0.0f;
    // The pedal against the direction of travel brakes; once stopped it drives the other way.
    if (vertical != 0) {
        Gear wanted = vertical > 0 ? Gear::First : Gear::Reverse;
        // Speed against the wanted direction. Rolling forward at 5 m/s in First, the down key
        // gives 5 and brakes; at 0.5 or less the gear becomes Reverse and the same key is gas.
        float against = wanted == Gear::First ? -forward : forward;
        if (gear_ != wanted && against > kCreep)
            brake = std::max(brake, std::abs(vertical));
        else {
            gear_ = wanted;
            gas = std::abs(vertical);
        }
    }
    // At pedalSpeed 4 a key needs 0.25 s for a full stroke. The on-screen pedals skip this easing,
    // and the stronger of the two sources wins.
    keyboardThrottle_ = moveTowards(keyboardThrottle_, gas, pedalSpeed * dt);
    keyboardBrake_ = moveTowards(keyboardBrake_, brake, pedalSpeed * dt);
    throttle_ = std::max(controls.input(DriveAction::Gas), keyboardThrottle_);
    brake_ = std::max(controls.input(DriveAction::Brake), keyboardBrake_);
    steering_ = std::clamp(in.getAxis("Horizontal") + controls.steering(), -1.0f, 1.0f);
}

void VehicleController::drive(Rigidbody& body, float dt) {
    Vec2 fwd = flatForward(transform());
    Vec2 right{fwd.y, -fwd.x};
    Vec3 v = body.velocity();
    float forward = v.x * fwd.x + v.z * fwd.y;
    float sideways = v.x * right.x + v.z * right.y;
    float mass = std::max(body.mass, 1.0f);

    // Along the car: the engine pushes in the gear's direction up to its top speed; brakes and
    // rolling resistance (also above the top speed) slow it towards a stop, never past it.
    float direction = gear_ == Gear::Reverse ? -1.0f : 1.0f;
    float top = std::max(0.0f, gear_ == Gear::Reverse ? reverseTopSpeed : topSpeed) / kKmh;
    float throttle = engineRunning_ ? throttle_ : 0;
    // Measured in the gear's direction, so both gears share the code below; it is negative while
    // the car still rolls against its gear.
    float along = forward * direction;
    if (throttle > 0 && along < top)
        along = std::min(top, along + throttle * engineForce / mass * dt);
    // Exactly at top speed the car still counts as pushed; otherwise rolling resistance would pull
    // it below the top and the speed would flutter.
    bool pushed = throttle > 0 && along <= top;
    float slowing = brake_ * brakeForce / mass + (pushed ? 0 : rollingResistance);
    along = moveTowards(along, 0, slowing * dt);
    forward = along * direction;

    // Across the car: the tyres take sideways motion out, as far as their grip holds.
    sideways = moveTowards(sideways, 0, lateralGrip * dt);

    // Turning: the rear axle follows the steered front wheels, within the tyres' grip.
    steerAngle_ = moveTowards(steerAngle_, steering_ * maxSteerAngle, steerSpeed * dt);
    float angle = steerAngle_;
    if (std::abs(forward) > 0.1f && wheelBase > 0) {
        // Solves speed² x tan(angle) / wheelBase = 0.9 x lateralGrip for the angle. At 10 m/s with
        // the defaults this is atan(0.2106), about 11.9 degrees, so the full 25 degree lock is cut
        // to that.
        float limit = std::atan(kSteerGripShare * lateralGrip * wheelBase / (forward * forward)) * kRadToDeg;
        angle = std::clamp(angle, -limit, limit);
    }
    float yawRate = wheelBase > 0 ? forward * std::tan(angle * kDegToRad) / wheelBase : 0;

    body.setVelocity({fwd.x * forward + right.x * sideways, 0, fwd.y * forward + right.y * sideways});
    body.setAngularVelocity(yawRate * kRadToDeg);
}

void VehicleController::showLamps() {
    auto show = [](const Ref<GameObject>& lamp, bool on) {
        if (GameObject* o = lamp.get())
            o->setActive(on);
    };
    show(lowBeams, headlights_ != Headlights::Off);
    show(highBeams, headlights_ == Headlights::LowAndHigh);
    bool lit = indicatorLit();
    show(leftIndicatorLamps, lit && indicators_ == Indicators::Left);
    show(rightIndicatorLamps, lit && indicators_ == Indicators::Right);
}

} // namespace engine
