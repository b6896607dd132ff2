#include "platform/traffic/TrafficLight.h"

#include "platform/engine/Engine.h"
#include "platform/engine/physics/Physics.h"
#include "platform/traffic/TrafficRoster.h"

#include <cmath>
#include <functional>
#include <string_view>

namespace engine {

namespace {
constexpr std::string_view kLampTags[] = {"GreenSignal", "YellowSignal", "RedSignal"}; // by Signal
constexpr double kEpsilon = 1e-9;

Signal after(Signal s) {
    return s == Signal::Green ? Signal::Yellow : s == Signal::Yellow ? Signal::Red : Signal::Green;
}
} // namespace

float TrafficLight::duration(Signal s) const {
    float d = s == Signal::Green ? greenTime : s == Signal::Yellow ? yellowTime : redTime;
    return d > 0 ? d : 0;
}

void TrafficLight::awake() {
    std::function<void(GameObject&)> collect = [&](GameObject& o) {
        for (int s = 0; s < 3; ++s)
            if (o.compareTag(kLampTags[s]))
                lamps_[s].push_back(o.ref());
        for (auto& child : o.children())
            collect(*child);
    };
    collect(gameObject());
    signal_ = startSignal;
    remaining_ = duration(signal_);
    advance(std::max(0.0f, startOffset));
    show(signal_);
}

void TrafficLight::onEnable() {
    TrafficRoster::of(engine()).add(*this);
}

void TrafficLight::onDisable() {
    TrafficRoster::of(engine()).remove(*this);
}

void TrafficLight::update() {
    Signal was = signal_;
    advance(engine().time().deltaTime());
    if (signal_ != was)
        show(signal_);
}

void TrafficLight::advance(double seconds) {
    remaining_ -= seconds;
    if (duration(Signal::Green) + duration(Signal::Yellow) + duration(Signal::Red) <= 0)
        return;
    while (remaining_ <= kEpsilon) {
        signal_ = after(signal_);
        remaining_ += duration(signal_);
    }
}

void TrafficLight::show(Signal lit) {
    for (int s = 0; s < 3; ++s)
        if (s != static_cast<int>(lit))
            for (auto& lamp : lamps_[s])
                if (lamp)
                    lamp->setActive(false);
    for (auto& lamp : lamps_[static_cast<int>(lit)])
        if (lamp)
            lamp->setActive(true);
}

bool TrafficLight::stopsAt(Vec3 point) const {
    if (signal_ == Signal::Green)
        return false;
    for (auto& ref : lamps_[static_cast<int>(signal_)]) {
        GameObject* lamp = ref.get();
        if (!lamp || !lamp->activeInHierarchy())
            continue;
        for (BoxCollider* box : lamp->getComponents<BoxCollider>()) {
            if (!box->enabled())
                continue;
            Vec3 local = lamp->transform().inverseTransformPoint(point) - box->center;
            if (std::abs(local.x) <= box->size.x * 0.5f && std::abs(local.z) <= box->size.z * 0.5f)
                return true;
        }
    }
    return false;
}

} // namespace engine
