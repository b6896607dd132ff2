#pragma once
// The game's behaviour on the vehicle package's on-screen buttons: brake drag, the reverse
// beep, and the headlight and indicator pictures of the dashboard.

#include "platform/vehicle/DashboardButtons.h"
#include "platform/vehicle/DriveButton.h"

/// The brake pedal: fully pressed it gives the player's vehicle linear drag 3, fully let go 0;
/// in between the drag keeps its last value.
class BrakePedal : public engine::DriveButton {
public:
    BrakePedal() { action = engine::DriveAction::Brake; }

protected:
    void onInput(float input) override;
};

/// The gear button: reverse starts the reverse beep, first gear stops it.
class GearStick : public engine::GearButton {
protected:
    void onGearChanged(engine::VehicleController& vehicle, engine::Gear gear) override;
};

/// The headlight button shows whether a beam is on.
class HeadlightSwitch : public engine::HeadlightButton {
protected:
    void onHeadlightsChanged(engine::VehicleController& vehicle, engine::Headlights lights) override;
};

/// An indicator button shows its own state and turns the other side's picture off.
class IndicatorSwitch : public engine::IndicatorButton {
protected:
    void onIndicatorsChanged(engine::VehicleController& vehicle, engine::Indicators indicators) override;
};
