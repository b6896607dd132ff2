#pragma once
// What the player drives with: the on-screen control type, the on-screen controls that are up,
// and the player's vehicle. One per engine, so the control type lasts across scene loads.
//
// Keyboard driving (the window maps its keys onto these):
//   axis "Horizontal"  -1 left to 1 right      (left/right arrows, A/D)
//   axis "Vertical"     1 gas, -1 brake, then reverse once stopped (up/down arrows, W/S)
//   button "Brake"      held: full brake        (space)

#include "platform/engine/Ref.h"

#include <vector>

namespace engine {

class DriveButton;
class Engine;
class SteeringWheel;
class VehicleController;

/// The on-screen controls, by the values the game passes.
enum class ControlType { TouchButtons = 0, SteeringWheel = 2 };

/// What an on-screen hold button does while held.
enum class DriveAction { Gas, Brake, Left, Right };

class DriverControls {
public:
    explicit DriverControls(Engine& engine) : engine_(engine) {}
    static DriverControls& of(Engine& engine);

    ControlType controlType() const { return type_; }
    void setControlType(ControlType type) { type_ = type; }
    /// Sets the type by its value (0 touch-screen buttons, 2 steering wheel); other values are
    /// refused with an error-log line.
    void setControlType(int value);

    /// The vehicle the player drives: the player-controlled one enabled last, while it lives.
    VehicleController* playerVehicle() const { return player_.get(); }

    /// The strongest input, 0 to 1, of the enabled on-screen buttons with this action.
    float input(DriveAction action) const;
    /// On-screen steering for the current control type, -1 (left) to 1 (right): the left and
    /// right buttons, or the steering wheel.
    float steering() const;

    // --- Called by the controls themselves ---------------------------------------------------
    void add(DriveButton& button);
    void remove(DriveButton& button);
    void add(SteeringWheel& wheel);
    void remove(SteeringWheel& wheel);
    void setPlayerVehicle(VehicleController& vehicle);
    void forgetPlayerVehicle(const VehicleController& vehicle);

private:
    Engine& engine_;
    ControlType type_ = ControlType::TouchButtons;
    Ref<VehicleController> player_;
    std::vector<DriveButton*> buttons_;
    std::vector<SteeringWheel*> wheels_;
};

} // namespace engine
