#pragma once
// Parking sensors as in a real car: rays cast through the physics world from the front and the
// rear bumper of the player's vehicle find the nearest solid thing; bars on the HUD fill and
// turn from green to red as it comes closer (their length and a distance in metres carry it
// too, not the colour alone), and a beep speeds up until it sounds without a break.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Widgets.h"

#include <array>
#include <optional>

namespace aids {

/// Sensors look this far out from a bumper, in metres.
inline constexpr float kSensorRange = 3;
inline constexpr int kSensorSegments = 4;

/// Bar segments lit for an obstacle `distance` metres away (none when out of range).
int sensorSegments(std::optional<float> distance);
/// Seconds between beeps (0: a steady tone; none: silent).
std::optional<double> sensorBeepInterval(std::optional<float> distance);

/// The nearest obstacle ahead of (`front`) or behind the vehicle's bumper, in metres, from the
/// physics world; none within range.
std::optional<float> sensorDistance(engine::GameObject& vehicle, bool front);

class ParkingSensors : public engine::Component {
public:
    struct Bar {
        engine::Ref<engine::GameObject> root;
        std::array<engine::Ref<engine::GameObject>, kSensorSegments> segments;
        engine::Ref<engine::Text> reading;
    };
    Bar front, rear;
    engine::Ref<engine::AudioSource> beep;

    std::optional<float> frontDistance() const { return front_; }
    std::optional<float> rearDistance() const { return rear_; }

    void update() override;

private:
    void show(Bar& bar, std::optional<float> distance);
    std::optional<float> front_, rear_;
    double sinceBeep_ = 0;
};

} // namespace aids
