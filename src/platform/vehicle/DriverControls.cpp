/*
 * Gathers the on-screen controls that are up and boils them down to one value for each action and
 * one for steering. Buttons and wheels add and remove themselves, and are held as plain pointers,
 * so they must be removed before they are destroyed. The player's vehicle is held by a Ref
 * instead.
 */
#include "platform/vehicle/DriverControls.h"

#include "platform/engine/Engine.h"
#include "platform/vehicle/DriveButton.h"
#include "platform/vehicle/SteeringWheel.h"
#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <string>

namespace engine {

DriverControls& DriverControls::of(Engine& engine) {
    return engine.extension<DriverControls>();
}

void DriverControls::setControlType(int value) {
    // Checked before the cast, as the valid values have a gap: 1 is refused and the type in use
    // stays.
    if (value == static_cast<int>(ControlType::TouchButtons) ||
        value == static_cast<int>(ControlType::SteeringWheel))
        type_ = static_cast<ControlType>(value);
    else
        engine_.log().error("Unknown control type " + std::to_string(value) + " ignored");
}

float DriverControls::input(DriveAction action) const {
    float strongest = 0;
    for (const DriveButton* b : buttons_)
        if (b->action == action)
            strongest = std::max(strongest, b->input());
    return strongest;
}

float DriverControls::steering() const {
    if (type_ == ControlType::SteeringWheel) {
        float wheel = 0;
        // Compared by size but kept with its sign: of wheels at -0.6 and 0.4 the result is -0.6.
        for (const SteeringWheel* w : wheels_)
            if (std::abs(w->steering()) > std::abs(wheel))
                wheel = w->steering();
        return wheel;
    }
    // Left and right fully held together cancel out to 0.
    return input(DriveAction::Right) - input(DriveAction::Left);
}

void DriverControls::add(DriveButton& button) {
    // A control added twice is stored once.
    if (std::find(buttons_.begin(), buttons_.end(), &button) == buttons_.end())
        buttons_.push_back(&button);
}

void DriverControls::remove(DriveButton& button) {
    std::erase(buttons_, &button);
}

void DriverControls::add(SteeringWheel& wheel) {
    if (std::find(wheels_.begin(), wheels_.end(), &wheel) == wheels_.end())
        wheels_.push_back(&wheel);
}

void DriverControls::remove(SteeringWheel& wheel) {
    std::erase(wheels_, &wheel);
}

void DriverControls::setPlayerVehicle(VehicleController& vehicle) {
    player_ = vehicle.ref<VehicleController>();
}

void DriverControls::forgetPlayerVehicle(const VehicleController& vehicle) {
    // Another vehicle may have taken over already; an earlier one that lets go late must not clear
    // it.
    if (player_.get() == &vehicle)
        player_.reset();
}

} // namespace engine
