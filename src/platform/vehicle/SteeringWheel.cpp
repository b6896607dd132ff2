/*
 * Keeps the player's own turn in angle_ and eases a separate shown_ angle, which adds the
 * keyboard's part, onto the transform each frame.
 */
#include "platform/vehicle/SteeringWheel.h"

#include "platform/engine/Engine.h"
#include "platform/vehicle/DriverControls.h"

#include <algorithm>

namespace engine {

void SteeringWheel::turn(float degrees) {
    if (grabbed_)
        angle_ = std::clamp(angle_ + degrees, -maxAngle, maxAngle);
}

void SteeringWheel::onEnable() {
    DriverControls::of(engine()).add(*this);
}

void SteeringWheel::onDisable() {
    grabbed_ = false;
    angle_ = shown_ = 0;
    DriverControls::of(engine()).remove(*this);
}

void SteeringWheel::update() {
    float dt = static_cast<float>(engine().time().deltaTime());
    if (!grabbed_)
        angle_ = moveTowards(angle_, 0, returnSpeed * dt);
    const float keys = std::clamp(engine().input().getAxis("Horizontal"), -1.0f, 1.0f) * maxAngle;
    // With maxAngle 270 and angle_ at 100, a full right key makes 370, which is held at 270.
    const float target = std::clamp(angle_ + keys, -maxAngle, maxAngle);
    // While grabbed the picture jumps to the target; easing is for the time after release.
    shown_ = grabbed_ ? target : moveTowards(shown_, target, returnSpeed * dt);
    // A screen picture turns counter-clockwise for positive angles.
    transform().setLocalEulerAngles({0, 0, -shown_});
}

} // namespace engine
