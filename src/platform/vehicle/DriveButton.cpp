#include "platform/vehicle/DriveButton.h"

#include "platform/engine/Engine.h"

namespace engine {

void DriveButton::onEnable() {
    DriverControls::of(engine()).add(*this);
}

void DriveButton::onDisable() {
    // Controls that go away let go, so the vehicle does not keep driving on them.
    held_ = false;
    input_ = 0;
    DriverControls::of(engine()).remove(*this);
}

void DriveButton::update() {
    float dt = static_cast<float>(engine().time().deltaTime());
    input_ = moveTowards(input_, held_ ? 1.0f : 0.0f, travelSpeed * dt);
    onInput(input_);
}

} // namespace engine
