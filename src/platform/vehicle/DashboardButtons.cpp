/*
 * Turns a press into a change on the player's vehicle, then passes the outcome to the button's
 * hook. The constructors bind press to a named operation, and the vehicle is looked up at each
 * press, so a change of vehicle needs no rewiring.
 */
#include "platform/vehicle/DashboardButtons.h"

#include "platform/engine/Engine.h"
#include "platform/vehicle/DriverControls.h"

namespace engine {

GearButton::GearButton() {
    operation("ChangeGear", [this] { press(); });
}

void GearButton::press() {
    VehicleController* vehicle = DriverControls::of(engine()).playerVehicle();
    if (!vehicle)
        return;
    // Any gear other than first goes to first. The hook gets the gear read back from the vehicle.
    vehicle->setGear(vehicle->gear() == Gear::First ? Gear::Reverse : Gear::First);
    onGearChanged(*vehicle, vehicle->gear());
}

HeadlightButton::HeadlightButton() {
    operation("ChangeHeadlights", [this] { press(); });
}

void HeadlightButton::press() {
    VehicleController* vehicle = DriverControls::of(engine()).playerVehicle();
    if (!vehicle)
        return;
    onHeadlightsChanged(*vehicle, vehicle->cycleHeadlights());
}

IndicatorButton::IndicatorButton() {
    operation("ChangeIndicator", [this] { press(); });
}

void IndicatorButton::press() {
    VehicleController* vehicle = DriverControls::of(engine()).playerVehicle();
    if (!vehicle || side == Indicators::Off)
        return;
    // With the right side on, pressing left switches to left; a second press gives off.
    vehicle->setIndicators(vehicle->indicators() == side ? Indicators::Off : side);
    onIndicatorsChanged(*vehicle, vehicle->indicators());
}

} // namespace engine
