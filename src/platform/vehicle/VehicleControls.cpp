/*
 * Each refresh asks DriverControls for the control type and gives the two lists opposite states,
 * so a changed setting shows at the next update.
 */
#include "platform/vehicle/VehicleControls.h"

#include "platform/engine/Engine.h"
#include "platform/vehicle/DriverControls.h"

namespace engine {

void VehicleControls::show() {
    bool wheel = DriverControls::of(engine()).controlType() == ControlType::SteeringWheel;
    for (auto& o : touchButtons)
        if (o)
            o->setActive(!wheel);
    for (auto& o : steeringWheel)
        if (o)
            o->setActive(wheel);
}

} // namespace engine
