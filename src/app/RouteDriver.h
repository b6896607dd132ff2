#pragma once
// The autopilot's driving: a planned route of waypoints, forward and reverse legs with their
// speeds, followed with a car's pedals and wheel as a player would. The autopilot in a level and
// the proof of a generated level drive with it, so both drive alike.

#include "platform/engine/Math.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {
class Input;
class Transform;
class VehicleController;
} // namespace engine

namespace app {

class RouteDriver {
public:
    struct Waypoint {
        engine::Vec3 at;
        /// Speed towards it, km/h; 0 waits there for a green light, negative reverses to it.
        float kmh;
    };
    /// The keyboard controls for a frame.
    struct Controls {
        float steering = 0;
        float vertical = 0;
        bool brake = false;
    };

    RouteDriver() = default;
    explicit RouteDriver(std::vector<Waypoint> route) : route_(std::move(route)) {}

    /// This frame's controls for the car at `car` driven by `vehicle`; `redLight` is asked while
    /// the car waits at a stop point.
    Controls drive(const engine::Transform& car, const engine::VehicleController& vehicle,
                   const std::function<bool()>& redLight);

    /// Sets the controls on the keyboard's axes and brake button, which the vehicle reads.
    static void press(engine::Input& input, const Controls& controls);

private:
    /// The point the car steers at: `lookAhead` metres further along the route.
    engine::Vec3 aim(engine::Vec3 from, float lookAhead) const;
    /// Waypoint i is where the route changes between forward and reverse.
    bool turnsBack(std::size_t i) const;

    std::vector<Waypoint> route_;
    std::size_t next_ = 0;
    bool waitingForGreen_ = false;
};

} // namespace app
