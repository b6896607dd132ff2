#pragma once
// A traffic light: lamps cycled green, yellow, red on configured timings.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace engine {

class GameObject;

enum class Signal { Green, Yellow, Red };

/// Cycles the lamp objects below it, found by their tags "GreenSignal", "YellowSignal" and
/// "RedSignal": only the lamps of the signal shown are active. A lamp is also the trigger volume
/// across the road at the stop line (a BoxCollider), so the player's vehicle meets the lit one,
/// and traffic stops short of a red or yellow one.
class TrafficLight : public Component {
public:
    /// Seconds each signal is shown.
    float greenTime = 10, yellowTime = 3, redTime = 10;
    /// The signal shown first.
    Signal startSignal = Signal::Red;
    /// Seconds already spent in the first signal at the start (to set lights out of step).
    float startOffset = 0;

    Signal signal() const { return signal_; }
    /// Seconds left until the next signal.
    double remaining() const { return remaining_; }
    /// Whether traffic must stop before `point`: the light shows red or yellow and the point
    /// lies in the volume of a lit lamp (as placed at the light's last update).
    bool stopsAt(Vec3 point) const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    /// The ground-plane outline of a lit lamp's box, as of this frame.
    struct Volume {
        Vec2 centre, across, along; // across and along: unit axes of the box
        Vec2 half;
        float radius;
    };

    float duration(Signal s) const;
    void advance(double seconds);
    void show(Signal s);
    /// Takes the outlines of the lit lamps, so traffic can ask cheaply many times a frame.
    void measureLitVolumes();

    Signal signal_ = Signal::Red;
    double remaining_ = 0;
    std::vector<Ref<GameObject>> lamps_[3]; // by Signal
    std::vector<Volume> lit_;
};

} // namespace engine
