#include "app/Autopilot.h"

#include "core/CurrentSelection.h"
#include "gameplay/CarSelection.h"
#include "gameplay/EditorPath.h"
#include "gameplay/GamePlay2.h"
#include "gameplay/LevelSelection.h"
#include "platform/engine/Engine.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace app {

namespace {

constexpr float kKmh = 3.6f;
/// A waypoint counts as passed this close, metres.
constexpr float kReach = 3;
/// Comfortable braking, m/s², used to slow down in time for a slower waypoint.
constexpr float kBraking = 2.5f;

bool pressIfShown(const gameplay::ObjectRef& button) {
    if (!button || !button->activeInHierarchy())
        return false;
    auto* b = button->getComponent<engine::Button>();
    return b && b->press();
}

float flatDistance(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

} // namespace

bool Autopilot::loadRoute() {
    LevelSelection* levels = LevelSelection::Instance(engine()).get();
    if (!levels)
        return false;
    const auto& list = core::selection(engine()).modeno == 1 ? levels->Mode1Levels : levels->Mode2Levels;
    gameplay::ObjectRef level = gameplay::entry(list, core::selection(engine()).levelNo - 1);
    engine::GameObject* routeObject = level ? level->find("Route") : nullptr;
    auto* path = routeObject ? routeObject->getComponent<EditorPath>() : nullptr;
    if (!path)
        return false;
    route_.clear();
    for (auto& w : path->path_objs) {
        if (!w)
            continue;
        const std::string& name = w->name();
        const auto at = name.find("_kmh");
        // A waypoint without a readable speed is driven at a gentle 20 km/h; a negative one is
        // a reverse leg.
        const float kmh = at == std::string::npos ? 20.0f : std::strtof(name.c_str() + at + 4, nullptr);
        route_.push_back({w->transform().position(), std::isfinite(kmh) ? kmh : 20.0f});
    }
    return !route_.empty();
}

void Autopilot::update() {
    GamePlay2* game = GamePlay2::Instance(engine()).get();
    engine::GameObject* car = CarSelection::activePlayer(engine());
    if (phase_ == Phase::Done || !game)
        return;
    LevelSelection* levels = LevelSelection::Instance(engine()).get();
    if (levels && levels->CmpPnl && levels->CmpPnl->activeInHierarchy()) {
        finish("complete");
        return;
    }
    if (game->FailPanel && game->FailPanel->activeInHierarchy()) {
        finish("failed");
        return;
    }
    auto* body = car ? car->getComponent<engine::Rigidbody>() : nullptr;
    if (game->finish || (body && body->isKinematic)) {
        release(); // at the finish: hands off while the level completes
        return;
    }
    if (!car || !car->activeInHierarchy())
        return;
    // Whoever pressed them, the buttons come first; the route once the player has the car.
    if (pressIfShown(game->StartBtn) || pressIfShown(game->SeatBeltBtn))
        return;
    if (phase_ == Phase::Start && game->Controlls && game->Controlls->activeInHierarchy()) {
        phase_ = loadRoute() ? Phase::Drive : Phase::Done;
        engine().log().info(phase_ == Phase::Drive ? "Autopilot: driving the planned route"
                                                   : "Autopilot: this level has no route");
    }
    if (phase_ == Phase::Drive)
        drive(*car);
}

engine::Vec3 Autopilot::aim(engine::Vec3 from, float lookAhead) const {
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

bool Autopilot::turnsBack(std::size_t i) const {
    return i + 1 < route_.size() && (route_[i].kmh < 0) != (route_[i + 1].kmh < 0);
}

void Autopilot::drive(engine::GameObject& car) {
    auto* vehicle = car.getComponent<engine::VehicleController>();
    if (!vehicle)
        return;
    const engine::Vec3 p = car.transform().position();
    // On a reverse leg "ahead" is behind the car, and speeds count backwards.
    const float way = next_ < route_.size() && route_[next_].kmh < 0 ? -1.0f : 1.0f;
    const engine::Vec3 forward = car.transform().forward() * way;
    const float speed = vehicle->forwardSpeed() / kKmh * way;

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
    if (waitingForGreen_ && !engine().findWithTag("RedSignal") && !engine().findWithTag("YellowSignal")) {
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
    float gas = 0;
    bool brake = false;
    if (speed < target - 0.3f)
        gas = std::clamp((target - speed) * 0.6f + 0.3f, 0.0f, 1.0f);
    else if (speed > target + 0.8f || target == 0)
        brake = true;

    // Steering: pure pursuit towards a point ahead on the route.
    const float lookAhead = std::max(4.0f, std::abs(speed) * 1.1f);
    const engine::Vec3 goal = aim(p, lookAhead);
    const engine::Vec3 right = car.transform().right();
    const engine::Vec3 to = goal - p;
    const float side = engine::Vec3::dot(to, right);
    const float distance2 = std::max(1.0f, to.x * to.x + to.z * to.z);
    const float curvature = 2 * side / distance2;
    const float steerDegrees = std::atan(curvature * vehicle->wheelBase) * engine::kRadToDeg;
    const float steering = std::clamp(steerDegrees / std::max(1.0f, vehicle->maxSteerAngle), -1.0f, 1.0f);

    engine::Input& input = engine().input();
    // Steering right swings the tail right when reversing, so the same steer serves both ways.
    input.setAxis("Horizontal", steering);
    input.setAxis("Vertical", gas * way);
    input.setButtonHeld("Brake", brake);
}

void Autopilot::release() {
    engine::Input& input = engine().input();
    input.setAxis("Horizontal", 0);
    input.setAxis("Vertical", 0);
    input.setButtonHeld("Brake", false);
}

void Autopilot::finish(const char* outcome) {
    release();
    phase_ = Phase::Done;
    engine().log().info(std::string("Autopilot: level ") + outcome);
    if (quitWhenDone)
        engine().device().quit();
}

} // namespace app
