/*
 * Turns ray hits around the player's car into HUD bars and a beep. Each frame update measures both
 * bumpers, passes each distance to show, and paces the sound by the nearer one. An empty distance
 * stands for no obstacle as well as for not driving, and leads to a hidden bar and silence.
 * Between frames, sinceBeep_ keeps the time since the last beep, and the audio source's loop flag
 * tells the steady tone from single beeps.
 */
#include "gameplay/aids/ParkingSensors.h"

#include "gameplay/CarSelection.h"
#include "gameplay/aids/PlayerAids.h"
#include "platform/engine/Engine.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace aids {

namespace {
// Segment i lights within this distance; its colour runs green, yellow, orange, red.
constexpr std::array<float, kSensorSegments> kSegmentWithin = {3.0f, 2.0f, 1.2f, 0.6f};
constexpr std::array<engine::Color, kSensorSegments> kSegmentColor = {
    {{0.2f, 0.8f, 0.3f, 1}, {0.95f, 0.85f, 0.2f, 1}, {0.95f, 0.5f, 0.15f, 1}, {0.9f, 0.15f, 0.15f, 1}}};
constexpr engine::Color kUnlit{1, 1, 1, 0.15f};
// Closer than this the tone is steady.
constexpr float kSteady = 0.4f;
constexpr double kSlowest = 0.8, kFastest = 0.12;
// Rays start at the bumper's corners and middle, a little inside the body.
constexpr float kCornerInset = 0.15f;
} // namespace

int sensorSegments(std::optional<float> distance) {
    if (!distance)
        return 0;
    // The limits shrink from one segment to the next, so the count also says which segments light:
    // 1.0 m is within 3.0, 2.0 and 1.2 and lights the first three.
    return static_cast<int>(std::count_if(kSegmentWithin.begin(), kSegmentWithin.end(),
                                          [&](float within) { return *distance <= within; }));
}

std::optional<double> sensorBeepInterval(std::optional<float> distance) {
    if (!distance || *distance > kSensorRange)
        return std::nullopt;
    // Exactly 0 marks the steady tone, and update tests for equality. The formula below cannot
    // produce it, as it does not go under kFastest.
    if (*distance <= kSteady)
        return 0.0;
    // Linear between the two rates: at 1.7 m, t is 0.5 and the interval 0.46 s; at the full 3 m it
    // is 0.8 s.
    const double t = (*distance - kSteady) / (kSensorRange - kSteady);
    return kFastest + (kSlowest - kFastest) * t;
}

std::optional<float> sensorDistance(engine::GameObject& vehicle, bool front) {
    auto* box = vehicle.getComponent<engine::BoxCollider>();
    if (!box)
        return std::nullopt;
    const engine::Transform& t = vehicle.transform();
    const float halfWidth = box->size().x * 0.5f - kCornerInset, bumper = box->size().z * 0.5f;
    const float sign = front ? 1.0f : -1.0f;
    const auto* body = vehicle.getComponent<engine::Rigidbody>();
    std::optional<float> nearest;
    for (float x : {-halfWidth, 0.0f, halfWidth}) {
        // Starting inside the body lets a ray still meet something that touches the bumper. The
        // inset is taken off the hit afterwards, so a hit at 0.95 m reads as 0.8 m, and one nearer
        // than the bumper's face reads as 0.
        const engine::Vec3 from = t.transformPoint({x, 0, sign * (bumper - kCornerInset)});
        const engine::Vec3 to = t.transformPoint({x, 0, sign * (bumper + kSensorRange)});
        if (auto hit = vehicle.engine().physics().raycast(from, to, body)) {
            const float d = std::max(0.0f, hit->distance - kCornerInset);
            nearest = nearest ? std::min(*nearest, d) : d;
        }
    }
    return nearest;
}

void ParkingSensors::update() {
    engine::GameObject* car = CarSelection::activePlayer(engine());
    const bool driving = playerDriving(engine()) && isOn(engine(), Aid::Sensors);
    // Dereferencing car relies on playerDriving being false when there is no car.
    front_ = driving ? sensorDistance(*car, true) : std::nullopt;
    rear_ = driving ? sensorDistance(*car, false) : std::nullopt;
    show(front, front_);
    show(rear, rear_);

    std::optional<float> nearest = front_;
    if (rear_ && (!nearest || *rear_ < *nearest))
        nearest = rear_;
    const auto interval = sensorBeepInterval(nearest);
    sinceBeep_ += engine().time().deltaTime();
    if (!beep)
        return;
    if (!interval) {
        beep->loop = false;
        beep->stop();
        // No interval is longer than kSlowest, so the first beep sounds at once when an obstacle
        // comes into range.
        sinceBeep_ = kSlowest;
        return;
    }
    if (*interval == 0) {
        beep->loop = true;
        // Playing again each frame would restart the tone, so it starts only when nothing is
        // sounding.
        if (!beep->isPlaying())
            beep->play();
        return;
    }
    // Coming out of the steady tone, the loop has to end before single beeps can be heard apart.
    if (beep->loop) {
        beep->loop = false;
        beep->stop();
    }
    if (sinceBeep_ >= *interval) {
        beep->play();
        sinceBeep_ = 0;
    }
}

void ParkingSensors::show(Bar& bar, std::optional<float> distance) {
    if (!bar.root)
        return;
    const int lit = sensorSegments(distance);
    // An empty distance lights nothing and hides the whole bar, so the old reading can stay in its
    // text.
    bar.root->setActive(lit > 0);
    for (int i = 0; i < kSensorSegments; ++i)
        if (auto& s = bar.segments[static_cast<std::size_t>(i)])
            if (auto* image = s->getComponent<engine::Image>())
                image->color = i < lit ? kSegmentColor[static_cast<std::size_t>(i)] : kUnlit;
    if (bar.reading && distance) {
        char text[16];
        std::snprintf(text, sizeof text, "%.1f m", static_cast<double>(*distance));
        bar.reading->text = text;
    }
}

} // namespace aids
