/*
 * Runs a three-signal light on a countdown and tells traffic whether a point lies in a lit red or
 * yellow box. awake gathers the lamps by tag; each update then runs the countdown down, switches
 * lamps if the signal changed and measures the lit boxes again. stopsAt reads just those stored
 * outlines, so its answer is as old as the last measurement. Between onEnable and onDisable the
 * roster holds a plain pointer to the light.
 */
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
    // A negative time counts as 0, so the signal is passed over and cannot push the countdown
    // further below zero.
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
    // The offset runs like elapsed time: starting in red with 10 s and an offset of 12, the
    // countdown falls to -2, and a green of 10 s begins with 8 left.
    advance(std::max(0.0f, startOffset));
    // update calls show only on a change, so the first signal has to be shown here.
    show(signal_);
    measureLitVolumes();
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
    measureLitVolumes();
}

void TrafficLight::advance(double seconds) {
    remaining_ -= seconds;
    // With all three times at 0 the loop below would never end, so the signal stays as it is.
    if (duration(Signal::Green) + duration(Signal::Yellow) + duration(Signal::Red) <= 0)
        return;
    // A long frame may pass several signals. Adding to the negative rest keeps the overshoot, so
    // the cycle does not drift; the epsilon lets a rounding residue count as run out.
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
    // The lit lamps come last, so an object listed under two signals ends up active.
    for (auto& lamp : lamps_[static_cast<int>(lit)])
        if (lamp)
            lamp->setActive(true);
}

void TrafficLight::measureLitVolumes() {
    lit_.clear();
    if (signal_ == Signal::Green)
        return;
    for (auto& ref : lamps_[static_cast<int>(signal_)]) {
        GameObject* lamp = ref.get();
        if (!lamp || !lamp->activeInHierarchy())
            continue;
        const Transform& t = lamp->transform();
        for (BoxCollider* box : lamp->getComponents<BoxCollider>()) {
            if (!box->enabled())
                continue;
            Vec3 c = t.transformPoint(box->center());
            // Half-edges go through the transform, so scale and turn are included: a size.x of 4
            // at scale 1.5 gives a half.x of 3.
            Vec3 x = t.transformPoint(box->center() + Vec3{box->size().x * 0.5f, 0, 0}) - c;
            Vec3 z = t.transformPoint(box->center() + Vec3{0, 0, box->size().z * 0.5f}) - c;
            Vec2 half{std::hypot(x.x, x.z), std::hypot(z.x, z.z)};
            // A box with no extent on the ground would divide by zero below.
            if (half.x <= 0 || half.y <= 0)
                continue;
            lit_.push_back({{c.x, c.z},
                            {x.x / half.x, x.z / half.x},
                            {z.x / half.y, z.z / half.y},
                            half,
                            std::hypot(half.x, half.y)});
        }
    }
}

bool TrafficLight::stopsAt(Vec3 point) const {
    if (signal_ == Signal::Green)
        return false;
    for (const Volume& v : lit_) {
        Vec2 d{point.x - v.centre.x, point.z - v.centre.y};
        // The radius is the half diagonal, 5 for halves of 3 and 4, so a point further off on
        // either axis cannot be inside. Height plays no part.
        if (std::abs(d.x) > v.radius || std::abs(d.y) > v.radius)
            continue;
        if (std::abs(d.x * v.across.x + d.y * v.across.y) <= v.half.x &&
            std::abs(d.x * v.along.x + d.y * v.along.y) <= v.half.y)
            return true;
    }
    return false;
}

} // namespace engine
