/*
 * Turns wheels and lights brake lamps to match how the vehicle moves. Each frame it works out the
 * distance travelled, from the parent's controller or else from the model's own change of
 * position, adds it to one roll angle shared by the wheels, and writes the angles out. Lamps need
 * the controller's brake input and are left alone without it.
 */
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
    const engine::Vec3 at = transform().position();
    const float dt = static_cast<float>(engine().time().deltaTime());
    // A vehicle nobody drives (a display or a cut-scene's) rolls as far as it moved.
    const float travelled = vehicle   ? vehicle->forwardSpeed() / 3.6f * dt
                            : placed_ ? engine::Vec3::dot(at - last_, transform().forward())
                                      : 0.0f;
    // Stored only after the distance is taken, or the movement would be 0. On the first frame
    // placed_ is still false, so a model without a controller does not roll by its distance from
    // the world's origin.
    last_ = at;
    placed_ = true;
    // Distance over radius is an angle in radians: 0.35 m on a 0.35 m wheel is about 57.3 degrees.
    // The fmod keeps the sum small, so a long drive does not wear down float precision.
    roll_ = std::fmod(roll_ + travelled / wheelRadius * engine::kRadToDeg, 360.0f);
    const float steer = vehicle ? vehicle->steerAngle() : 0.0f;
    for (std::size_t i = 0; i < pivots.size(); ++i) {
        // Only the first two pivots steer, so the front wheels must come first in the array.
        if (pivots[i])
            pivots[i]->transform().setLocalEulerAngles({0, i < 2 ? steer : 0.0f, 0});
        // The call sets all three angles, so the fixed 90 about z has to be given again each time.
        if (wheels[i])
            wheels[i]->transform().setLocalEulerAngles({roll_, 0, 90});
    }
    if (!vehicle)
        return;
    const bool braking = vehicle->brakeInput() > 0.05f;
    for (auto& lamp : brakeLamps)
        if (lamp)
            if (auto* mesh = lamp->getComponent<engine::MeshRenderer>()) {
                mesh->material.emissive = braking;
                mesh->material.color = braking ? kLampOn : kLampOff;
            }
}

} // namespace looks
