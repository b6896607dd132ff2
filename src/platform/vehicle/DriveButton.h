#pragma once
// An on-screen button held to drive: gas, brake, steer left or steer right.

#include "platform/engine/Component.h"
#include "platform/vehicle/DriverControls.h"

namespace engine {

/// While held its input travels to 1, when let go back to 0, like a pedal; the player's
/// vehicle reads it through DriverControls. The window holds it while a pointer is down on it.
class DriveButton : public Component {
public:
    DriveAction action = DriveAction::Gas;
    /// How fast the input travels, in full strokes per second.
    float travelSpeed = 5;

    void setHeld(bool held) { held_ = held; }
    bool held() const { return held_; }
    /// 0 to 1; exactly 1 while fully pressed and exactly 0 when fully let go.
    float input() const { return input_; }

    void onEnable() override;
    void onDisable() override;
    void update() override;

protected:
    /// Runs every frame with the input after it travelled; the game extends this.
    virtual void onInput(float /*input*/) {}

private:
    bool held_ = false;
    float input_ = 0;
};

} // namespace engine
