#pragma once
// A path of waypoints that traffic follows.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <vector>

namespace engine {

/// Waypoints in world space, in driving order. An open path ends at its last waypoint; a loop
/// goes on from the last to the first.
class WaypointPath : public Component {
public:
    std::vector<Vec3> points;
    bool loop = false;

    /// The waypoint after `index`, or -1 at the end of an open path.
    int next(int index) const;
    /// Direction of travel leaving waypoint `index`, flat and of length 1 (forward when unknown).
    Vec3 directionFrom(int index) const;
};

} // namespace engine
