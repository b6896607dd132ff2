#pragma once
// Traffic that follows a waypoint path: vehicles and pedestrians.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

class WaypointPath;

enum class TrafficKind { Vehicle, Pedestrian };

/// Moves its object along its path by its transform (give it a kinematic Rigidbody to push and
/// be met). It keeps `gap` metres to whatever is ahead in its lane (other traffic, the player's
/// vehicle) and stops short of a light showing red, or yellow when it can still stop. At the end
/// of an open path it is destroyed and leaves the manager's live count.
class TrafficAgent : public Component {
public:
    Ref<WaypointPath> path;
    /// Metres per second on a free road.
    float cruiseSpeed;
    /// Metres per second squared, speeding up and braking.
    float acceleration, deceleration;
    /// Nose to tail, metres; its nose is half of it ahead of its centre.
    float length;
    /// Metres kept free ahead of its nose.
    float gap;
    /// Width of its lane, metres: what is further to the side is not ahead of it.
    float laneWidth;

    TrafficKind kind() const { return kind_; }
    /// Puts it on waypoint `index` of its path, heading for the next one.
    void placeAt(int index);
    /// Metres per second now.
    float speed() const { return speed_; }
    /// The waypoint it heads for; -1 once it reached the end.
    int target() const { return target_; }

    void onEnable() override;
    void onDisable() override;
    void update() override;

protected:
    TrafficAgent(TrafficKind kind, float cruise, float length, float gap, float laneWidth);

private:
    /// Metres it may still go before it has to stand.
    float room(Vec3 position, Vec3 heading) const;
    void reachEnd();

    TrafficKind kind_;
    float speed_ = 0;
    int target_ = -1;
};

/// A car of the traffic: about 30 km/h, 4.2 m long.
class TrafficVehicle : public TrafficAgent {
public:
    TrafficVehicle() : TrafficAgent(TrafficKind::Vehicle, 8.5f, 4.2f, 2.5f, 2.4f) {}
};

/// A walker: 1.4 m/s.
class TrafficPedestrian : public TrafficAgent {
public:
    TrafficPedestrian() : TrafficAgent(TrafficKind::Pedestrian, 1.4f, 0.5f, 0.6f, 1.0f) {}
};

} // namespace engine
