/*
 * Steps through the waypoints by index and derives the flat heading from each one to its
 * successor.
 */
#include "platform/traffic/WaypointPath.h"

namespace engine {

int WaypointPath::next(int index) const {
    int n = static_cast<int>(points.size());
    if (index + 1 < n)
        return index + 1;
    // A loop of one waypoint would lead back to itself, so it gives -1 too.
    return loop && n > 1 ? 0 : -1;
}

Vec3 WaypointPath::directionFrom(int index) const {
    int to = next(index);
    if (index < 0 || to < 0 || index >= static_cast<int>(points.size()))
        return Vec3::forward();
    Vec3 d = points[static_cast<std::size_t>(to)] - points[static_cast<std::size_t>(index)];
    // Waypoints directly above each other have no length left once flat, hence the fallback below.
    d.y = 0;
    return d.length() > 1e-6f ? d.normalized() : Vec3::forward();
}

} // namespace engine
