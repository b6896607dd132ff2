/*
 * Draws the path of a reversing car as flat strips just above the ground. awake creates the strips
 * once; lateUpdate then only shows, hides and moves them. Points come from reversePathPoint in the
 * frame of the rear axle, the world lambda carries them to the ground, and lay stretches one strip
 * between each two points.
 */
#include "gameplay/aids/ReverseGuides.h"

#include "gameplay/aids/PlayerAids.h"
#include "platform/engine/Engine.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/Render.h"
#include "platform/vehicle/VehicleController.h"

#include <array>
#include <cmath>
#include <string>

namespace aids {

namespace {
constexpr float kLine = 0.09f, kMark = 0.14f, kLift = 0.04f;
constexpr engine::Color kGuide{0.95f, 0.95f, 0.95f, 0.9f};
constexpr std::array<engine::Color, 3> kMarkColor = {
    {{0.9f, 0.15f, 0.15f, 0.95f}, {0.95f, 0.85f, 0.2f, 0.95f}, {0.2f, 0.8f, 0.3f, 0.95f}}};

engine::GameObject& strip(engine::GameObject& parent, const std::string& name, engine::Color color) {
    engine::GameObject& o = parent.createChild(name);
    auto& mesh = o.addComponent<engine::MeshRenderer>();
    mesh.shape = engine::MeshShape::Plane;
    mesh.material.color = color;
    mesh.material.emissive = true;
    return o;
}
} // namespace

engine::Vec3 reversePathPoint(float back, float side, float steerDegrees, float wheelBase) {
    // Curvature of the rear axle's path, the inverse of the turning radius. A 2.7 m wheelbase at
    // 30 degrees gives about 0.214, a radius of about 4.7 m; wheelBase must not be 0.
    const float k = std::tan(steerDegrees * engine::kDegToRad) / wheelBase;
    const float theta = -k * back; // heading after reversing `back` metres
    float x = 0, z = -back;
    // Near straight the arc formulas would divide by almost 0, so the straight point set above
    // stands. With the curvature of 0.214, reversing 3 m ends near x 0.93, z -2.80.
    if (std::abs(k) > 1e-5f) {
        x = (1 - std::cos(theta)) / k;
        z = std::sin(theta) / k;
    }
    // The side offset turns with the heading, which keeps both lines the same distance from the
    // path through a bend.
    return {x + side * std::cos(theta), 0, z - side * std::sin(theta)};
}

void ReverseGuides::awake() {
    for (int i = 0; i < kSegments; ++i) {
        left_.push_back(strip(gameObject(), "Left" + std::to_string(i), kGuide).ref());
        right_.push_back(strip(gameObject(), "Right" + std::to_string(i), kGuide).ref());
    }
    for (int m = 0; m < 3; ++m)
        marks_.push_back(strip(gameObject(), "Mark" + std::to_string(m + 1), kMarkColor[m]).ref());
}

void ReverseGuides::lateUpdate() {
    const ReversingCar reversing = reversingWith(engine(), Aid::ReverseGuides);
    const bool show = static_cast<bool>(reversing);
    // This switches every child of the object, so anything else placed under it would follow the
    // guides.
    for (auto& child : gameObject().children())
        child->setActive(show);
    if (!show)
        return;
    const engine::BoxCollider* box = reversing.box;
    const engine::VehicleController* vehicle = reversing.vehicle;
    // From the rear axle back to the bumper, taking the car's origin as midway between the axles:
    // a 4.6 m box on a 2.6 m wheelbase leaves 1.0 m. Adding it below makes distance 0 the bumper
    // rather than the axle.
    const float half = box->size().x * 0.5f, overhang = box->size().z * 0.5f - vehicle->wheelBase * 0.5f;
    const engine::Transform& t = reversing.car->transform();
    const engine::Vec3 axle{0, 0, -vehicle->wheelBase * 0.5f};
    auto world = [&](float back, float side) {
        engine::Vec3 p = t.transformPoint(
            axle + reversePathPoint(overhang + back, side, vehicle->steerAngle(), vehicle->wheelBase));
        // The car's own height is dropped, so the strips lie level at kLift in the world.
        return engine::Vec3{p.x, kLift, p.z};
    };
    for (int i = 0; i < kSegments; ++i) {
        // Neighbouring strips share an end point, so eight straight pieces of 0.375 m along the
        // path read as one curve.
        const float a = kReach * static_cast<float>(i) / kSegments,
                    b = kReach * static_cast<float>(i + 1) / kSegments;
        lay(*left_[static_cast<std::size_t>(i)], world(a, -half), world(b, -half), kLine);
        lay(*right_[static_cast<std::size_t>(i)], world(a, half), world(b, half), kLine);
    }
    for (int m = 0; m < 3; ++m) {
        // Each mark reaches further in from the lines than the one before it.
        const float in = half * (0.25f + 0.2f * static_cast<float>(m));
        const float at = static_cast<float>(m + 1);
        // A mark starts on the left line and runs inwards. With half at 0.9 m, the three are
        // 0.225, 0.405 and 0.585 m long.
        lay(*marks_[static_cast<std::size_t>(m)], world(at, -half), world(at, -half + in), kMark);
    }
}

void ReverseGuides::lay(engine::GameObject& strip, engine::Vec3 a, engine::Vec3 b, float width) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float length = std::hypot(dx, dz);
    strip.transform().setPosition({(a.x + b.x) * 0.5f, kLift, (a.z + b.z) * 0.5f});
    // The yaw turns the strip's z axis along the line from a to b, which is why the length goes
    // into the z scale and the width into x.
    strip.transform().setRotation(engine::Quat::euler(0, std::atan2(dx, dz) * engine::kRadToDeg, 0));
    strip.transform().setLocalScale({width, 1, length});
}

} // namespace aids
