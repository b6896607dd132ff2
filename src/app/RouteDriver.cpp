#include "app/RouteDriver.h"

#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"
#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr float kKmh = 3.6f;
/// A waypoint counts as passed this close, metres.
constexpr float kReach = 3;
/// Comfortable braking, m/s², used to slow down in time for a slower waypoint.
constexpr float kBraking = 2.5f;

float flatDistance(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

} // namespace

engine::Vec3 RouteDriver::aim(engine::Vec3 from, float lookAhead) const {
    // Walk the route from the car's next waypoint on, starting at the car's own position.
    engine::Vec3 at = from;
    for (std::size_t i = next_; i < route_.size(); ++i) {
        const float leg = flatDistance(at, route_[i].at);
        if (leg >= lookAhead)
            return at + (route_[i].at - at) * (lookAhead / leg);
        // Not past a turning point: on along the leg that reaches it.
        if (turnsBack(i) && i > 0) {
            engine::Vec3 dir = route_[i].at - route_[i - 1].at;
            dir.y = 0;
            return route_[i].at + dir.normalized() * (lookAhead - leg);
        }
        lookAhead -= leg;
        at = route_[i].at;
    }
    // Past the last waypoint: straight on along the last leg.
    if (route_.size() >= 2) {
        engine::Vec3 dir = (route_.back().at - route_[route_.size() - 2].at).normalized();
        return route_.back().at + dir * lookAhead;
    }
    return route_.back().at;
}

bool RouteDriver::turnsBack(std::size_t i) const {
    return i + 1 < route_.size() && (route_[i].kmh < 0) != (route_[i + 1].kmh < 0);
}

RouteDriver::Controls RouteDriver::drive(const engine::Transform& car,
                                         const engine::VehicleController& vehicle,
                                         const std::function<bool()>& redLight) {
    if (route_.empty())
        return {};
    const engine::Vec3 p = car.position();
    // On a reverse leg "ahead" is behind the car, and speeds count backwards.
    const float way = next_ < route_.size() && route_[next_].kmh < 0 ? -1.0f : 1.0f;
    const engine::Vec3 forward = car.forward() * way;
    const float speed = vehicle.forwardSpeed() / kKmh * way;

    // Waypoints behind the car, or within reach, are passed; a turning point once the car has
    // all but stopped on it.
    while (next_ < route_.size() && !waitingForGreen_) {
        const engine::Vec3 to = route_[next_].at - p;
        const float distance = flatDistance(route_[next_].at, p);
        const bool behind = engine::Vec3::dot(to, forward) < 0 && distance < 8;
        if (turnsBack(next_)) {
            if ((distance > kReach && !behind) || std::abs(speed) > 0.4f)
                break;
        } else if (distance > kReach && !behind) {
            break;
        }
        if (route_[next_].kmh == 0) {
            waitingForGreen_ = true;
            break;
        }
        ++next_;
    }
    if (waitingForGreen_ && !redLight()) {
        waitingForGreen_ = false;
        ++next_;
    }

    // Speed: the next waypoint's, lowered in time for the slower ones ahead.
    float target = 0;
    if (next_ < route_.size() && !waitingForGreen_) {
        // Towards a stop point the car keeps the speed of the leg before and brakes in time.
        const float legKmh = route_[next_].kmh != 0 || next_ == 0 ? route_[next_].kmh : route_[next_ - 1].kmh;
        target = std::abs(legKmh) / kKmh;
        float ahead = flatDistance(p, route_[next_].at);
        for (std::size_t i = next_; i < route_.size(); ++i) {
            if (i > next_)
                ahead += flatDistance(route_[i - 1].at, route_[i].at);
            const float arrive = turnsBack(i) ? 0.0f : route_[i].kmh / kKmh;
            const float allowed = std::sqrt(arrive * arrive + 2 * kBraking * ahead);
            target = std::min(target, allowed);
            if (route_[i].kmh == 0 || turnsBack(i))
                break;
        }
        // Stop short of a stop point rather than on it; creep onto a turning point.
        if (route_[next_].kmh == 0 && flatDistance(p, route_[next_].at) < kReach)
            target = 0;
        if (turnsBack(next_))
            target = flatDistance(p, route_[next_].at) < 0.8f ? 0.0f : std::max(target, 0.8f);
    }
    Controls out;
    float gas = 0;
    if (speed < target - 0.3f)
        gas = std::clamp((target - speed) * 0.6f + 0.3f, 0.0f, 1.0f);
    else if (speed > target + 0.8f || target == 0)
        out.brake = true;

    // Steering: pure pursuit towards a point ahead on the route.
    const float lookAhead = std::max(4.0f, std::abs(speed) * 1.1f);
    const engine::Vec3 goal = aim(p, lookAhead);
    const engine::Vec3 to = goal - p;
    const float side = engine::Vec3::dot(to, car.right());
    const float distance2 = std::max(1.0f, to.x * to.x + to.z * to.z);
    const float curvature = 2 * side / distance2;
    const float steerDegrees = std::atan(curvature * vehicle.wheelBase) * engine::kRadToDeg;
    // Steering right swings the tail right when reversing, so the same steer serves both ways.
    out.steering = std::clamp(steerDegrees / std::max(1.0f, vehicle.maxSteerAngle), -1.0f, 1.0f);
    out.vertical = gas * way;
    return out;
}

void RouteDriver::press(engine::Input& input, const Controls& controls) {
    input.setAxis("Horizontal", controls.steering);
    input.setAxis("Vertical", controls.vertical);
    input.setButtonHeld("Brake", controls.brake);
}

} // namespace app
