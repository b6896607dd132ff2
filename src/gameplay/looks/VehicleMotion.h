#pragma once
// What makes a vehicle look driven: the front wheels turn with the steering, all four roll with
// the speed, and the brake lamps light while braking. Sits on the vehicle's model; reads the
// vehicle controller on the vehicle above it, or, where there is none, how far the model moved.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <array>

namespace looks {

class VehicleMotion : public engine::Component {
public:
    /// Front wheels first (left, right), then the rear ones; each pivot turns for steering and
    /// holds the wheel that rolls.
    std::array<engine::Ref<engine::GameObject>, 4> pivots, wheels;
    std::array<engine::Ref<engine::GameObject>, 2> brakeLamps;
    float wheelRadius = 0.35f;

    void update() override;

private:
    float roll_ = 0;
    engine::Vec3 last_;
    bool placed_ = false;
};

} // namespace looks
