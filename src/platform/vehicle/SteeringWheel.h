#pragma once
// The on-screen steering wheel, turned by dragging it.

#include "platform/engine/Component.h"

namespace engine {

/// Turned by the player while grabbed; let go, it turns back to the middle. The window grabs it
/// on a pointer down over it, turns it by the pointer's angle about its centre and lets go on
/// pointer up. Its object turns with it, and with the keys too ("Horizontal"), so the wheel on
/// the screen always shows how the car is steered; the keys' part is not its own steering.
class SteeringWheel : public Component {
public:
    /// How far the wheel turns each way to full lock, degrees.
    float maxAngle = 270;
    /// How fast it turns back when let go, degrees per second.
    float returnSpeed = 540;

    void grab() { grabbed_ = true; }
    /// Turns by `degrees` (positive to the right) while grabbed.
    void turn(float degrees);
    void release() { grabbed_ = false; }
    bool grabbed() const { return grabbed_; }
    float angle() const { return angle_; }
    /// The angle the picture shows: the player's own turn plus the keys', eased.
    float shownAngle() const { return shown_; }
    /// -1 full left to 1 full right.
    float steering() const { return maxAngle > 0 ? angle_ / maxAngle : 0; }

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    bool grabbed_ = false;
    float angle_ = 0, shown_ = 0;
};

} // namespace engine
