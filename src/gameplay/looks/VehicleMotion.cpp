#include "gameplay/looks/VehicleMotion.h"

#include "platform/engine/Engine.h"
#include "platform/engine/render/Render.h"
#include "platform/vehicle/VehicleController.h"

#include <cmath>

namespace looks {

namespace {
constexpr engine::Color kLampOff{0.45f, 0.05f, 0.05f, 1}, kLampOn{1.0f, 0.15f, 0.1f, 1};
}

void VehicleMotion::update() {
    engine::GameObject* car = gameObject().parent();
    auto* vehicle = car ? car->getComponent<engine::VehicleController>() : nullptr;
    if (!vehicle)
        return;
    const float metresPerSecond = vehicle->forwardSpeed() / 3.6f;
    roll_ = std::fmod(roll_ + metresPerSecond * static_cast<float>(engine().time().deltaTime()) /
                                  wheelRadius * engine::kRadToDeg,
                      360.0f);
    for (std::size_t i = 0; i < pivots.size(); ++i) {
        if (pivots[i])
            pivots[i]->transform().setLocalEulerAngles({0, i < 2 ? vehicle->steerAngle() : 0.0f, 0});
        if (wheels[i])
            wheels[i]->transform().setLocalEulerAngles({roll_, 0, 90});
    }
    const bool braking = vehicle->brakeInput() > 0.05f;
    for (auto& lamp : brakeLamps)
        if (lamp)
            if (auto* mesh = lamp->getComponent<engine::MeshRenderer>()) {
                mesh->material.emissive = braking;
                mesh->material.color = braking ? kLampOn : kLampOff;
            }
}

} // namespace looks
