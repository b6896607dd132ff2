#include "platform/traffic/TrafficAgent.h"

#include "platform/engine/Engine.h"
#include "platform/traffic/TrafficLight.h"
#include "platform/traffic/TrafficManager.h"
#include "platform/traffic/TrafficRoster.h"
#include "platform/traffic/WaypointPath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// The player's vehicle as traffic sees it: half its length and half its width, metres.
constexpr float kPlayerHalfLength = 2.3f;
constexpr float kPlayerHalfWidth = 1.0f;
// Lights are looked for at points this far apart ahead of the nose, metres.
constexpr float kLightProbeStep = 0.5f;
// How far short of a stopping lamp's volume it stands, metres.
constexpr float kStopMargin = 0.5f;

Vec3 flat(Vec3 v) {
    return {v.x, 0, v.z};
}
} // namespace

TrafficAgent::TrafficAgent(TrafficKind kind, float cruise, float bodyLength, float headway, float lane)
    : cruiseSpeed(cruise), acceleration(2.5f), deceleration(6), length(bodyLength), gap(headway),
      laneWidth(lane), kind_(kind) {}

void TrafficAgent::placeAt(int index) {
    WaypointPath* p = path.get();
    if (!p || index < 0 || index >= static_cast<int>(p->points.size()))
        return;
    transform().setPosition(p->points[static_cast<std::size_t>(index)]);
    transform().setRotation(Quat::lookRotation(p->directionFrom(index)));
    target_ = p->next(index);
}

void TrafficAgent::onEnable() {
    TrafficRoster::of(engine()).add(*this);
}

void TrafficAgent::onDisable() {
    TrafficRoster::of(engine()).remove(*this);
}

float TrafficAgent::room(Vec3 position, Vec3 heading) const {
    float best = std::numeric_limits<float>::infinity();
    Vec3 side = Vec3::cross(Vec3::up(), heading);
    auto consider = [&](Vec3 at, float halfLength, float halfWidth) {
        Vec3 d = flat(at - position);
        float along = Vec3::dot(d, heading);
        if (along > 0 && std::abs(Vec3::dot(d, side)) < laneWidth * 0.5f + halfWidth)
            best = std::min(best, along - length * 0.5f - halfLength - gap);
    };
    TrafficRoster& roster = TrafficRoster::of(engine());
    auto considerAgents = [&](const std::vector<TrafficAgent*>& agents) {
        for (const TrafficAgent* other : agents)
            if (other != this)
                consider(other->transform().position(), other->length * 0.5f, other->laneWidth * 0.4f);
    };
    if (deceleration > 0) {
        // Traffic further ahead than it needs to stop from its cruising speed cannot slow it:
        // only the agents near enough to matter are looked at.
        float matters = cruiseSpeed * cruiseSpeed / (2 * deceleration) + length * 0.5f + gap;
        const Time& time = engine().time();
        considerAgents(roster.near(position, matters + laneWidth * 0.5f, time.frameCount(),
                                   static_cast<float>(time.deltaTime())));
    } else {
        considerAgents(roster.agents());
    }
    if (const TrafficManager* manager = roster.manager())
        if (const GameObject* player = manager->player.get(); player && player->activeInHierarchy())
            consider(player->transform().position(), kPlayerHalfLength, kPlayerHalfWidth);

    // Lights: the first point ahead of the nose inside a stopping lamp, within braking reach.
    Vec3 nose = position + heading * (length * 0.5f);
    float braking = speed_ * speed_ / (2 * std::max(deceleration, 0.1f));
    float reach = braking + gap + 2 * kLightProbeStep;
    for (const TrafficLight* light : roster.lights()) {
        if (light->signal() == Signal::Green || light->stopsAt(nose)) // past the line: go on
            continue;
        for (float ahead = kLightProbeStep; ahead <= reach; ahead += kLightProbeStep) {
            if (!light->stopsAt(nose + heading * ahead))
                continue;
            // The volume's edge lies within the last probe step: find it to a centimetre.
            float outside = ahead - kLightProbeStep, inside = ahead;
            while (inside - outside > 0.01f) {
                float mid = (outside + inside) * 0.5f;
                (light->stopsAt(nose + heading * mid) ? inside : outside) = mid;
            }
            // On yellow it goes on when it could no longer stop in time.
            if (light->signal() == Signal::Red || braking <= inside)
                best = std::min(best, inside - kStopMargin);
            break;
        }
    }
    return best;
}

void TrafficAgent::update() {
    float dt = static_cast<float>(engine().time().deltaTime());
    WaypointPath* p = path.get();
    if (dt <= 0 || !p || target_ < 0 || target_ >= static_cast<int>(p->points.size()))
        return;
    Vec3 position = transform().position();
    Vec3 toTarget = flat(p->points[static_cast<std::size_t>(target_)] - position);
    Vec3 heading =
        toTarget.length() > 1e-4f ? toTarget.normalized() : flat(transform().forward()).normalized();

    // The fastest speed from which it still stops in the room it has.
    float free = room(position, heading);
    float allowed = free <= 0 ? 0 : std::sqrt(2 * deceleration * free);
    float wanted = std::min(cruiseSpeed, allowed);
    speed_ = wanted < speed_ ? wanted : std::min(wanted, speed_ + acceleration * dt);

    float step = speed_ * dt;
    while (step > 0) {
        Vec3 goal = p->points[static_cast<std::size_t>(target_)];
        Vec3 to = goal - position;
        float distance = flat(to).length();
        if (distance > step) {
            position += to * (step / distance);
            heading = flat(to).normalized();
            break;
        }
        position = goal;
        step -= distance;
        target_ = p->next(target_);
        if (target_ < 0) {
            transform().setPosition(position);
            reachEnd();
            return;
        }
    }
    transform().setPosition(position);
    if (speed_ > 0)
        transform().setRotation(Quat::lookRotation(heading));
}

void TrafficAgent::reachEnd() {
    if (gameObject().destroyRequested())
        return;
    if (TrafficManager* manager = TrafficManager::of(engine())) {
        int& count = manager->liveCount(kind_);
        count = std::max(0, count - 1);
    }
    engine().destroy(gameObject());
}

} // namespace engine
