#pragma once
// Reverse guide lines on the ground behind the player's car while it is in reverse gear: two
// lines the car's width apart that bend with the front wheels along the path the car will
// take, and marks across them 1, 2 and 3 m out, each longer than the last (red, yellow, green),
// so the distance reads from the shape as well as the colour.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace aids {

/// A point `back` metres behind the rear axle's middle, along the path of a car reversing with
/// `steerDegrees` on its front wheels, `side` metres to its right; in the car's own frame with
/// the rear axle at the origin (x right, z forward).
engine::Vec3 reversePathPoint(float back, float side, float steerDegrees, float wheelBase);

class ReverseGuides : public engine::Component {
public:
    static constexpr int kSegments = 8;
    static constexpr float kReach = 3;
    /// Children made on awake: "Left<i>", "Right<i>", "Mark<m>".
    void awake() override;
    void lateUpdate() override;

private:
    void lay(engine::GameObject& strip, engine::Vec3 a, engine::Vec3 b, float width);
    std::vector<engine::Ref<engine::GameObject>> left_, right_, marks_;
};

} // namespace aids
