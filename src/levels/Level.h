#pragma once
// A car-parking level as data: what a level file under data/levels/ holds, and what the daily
// generator makes. Positions are (x, z) metres on the ground, yaw in degrees with 0 facing +z.

#include "platform/engine/Math.h"

#include <string>
#include <vector>

namespace levels {

using engine::Vec2;

/// What an object of a level is; each kind is one piece of the level kit.
enum class Kind {
    Car,      ///< a parked car (costs a hit)
    TakenBay, ///< a bay with a parked car in it
    Cone,     ///< one cone (a hit, then it lets the car through)
    ConeRow,  ///< cones from `at` to `to`, `spacing` apart
    Wall,     ///< a solid wall, free to touch
    Kerb,     ///< a low kerb along the street, free to touch
    Pillar,   ///< a garage pillar (costs a hit)
    Ramp,     ///< a ramp down from the floor above, driven over between its walls
    Barrier,  ///< road works (costs a hit)
    Bin,      ///< a bin that blinks when struck
    Water,    ///< the harbour: the run fails once the car is in
    Drop,     ///< an edge the car falls off
    Tree,
    Building,
    Lamp,      ///< a lamp post, for looks and light
    Walker,    ///< a pedestrian walking between `at` and `to`
    Container, ///< a stack of shipping containers, `height` tall (costs a hit)
};

struct Object {
    Kind kind = Kind::Cone;
    Vec2 at, to;
    Vec2 size{1, 1};
    float yaw = 0;
    float spacing = 3;
    float height = 8;
    int paint = 0;
    /// Where it stands in its file, for errors found after reading (0 for generated levels).
    int line = 0;
};

/// One waypoint of the autopilot's route: the speed to hold towards it, km/h; negative for a
/// reverse leg. The car stops where the sign changes.
struct RoutePoint {
    Vec2 at;
    float kmh = 10;
};

/// The finish bay: centre, the heading of a car parked in it, its size (width across the car,
/// depth along it) and the side a car comes in from.
struct Bay {
    enum class Entry { Back, Front, Left, Right };
    Vec2 at;
    float yaw = 0;
    float width = 5.5f, depth = 8;
    Entry entry = Entry::Back;
};

enum class Surface { Asphalt, Concrete, Grass };
enum class Lighting { Day, Dusk, Night };

/// What the player drives in a level: their own car, or a long vehicle the level hands them for
/// that run only (what they own and chose stays as it is).
enum class Vehicle { Own, Van, Truck };
/// The vehicle's footprint, width by length, metres; for the own car the starter car's, which
/// the room round a bay is measured with.
inline Vec2 vehicleSize(Vehicle v) {
    switch (v) {
    case Vehicle::Van:
        return {2.2f, 6.4f};
    case Vehicle::Truck:
        return {2.5f, 9.5f};
    case Vehicle::Own:
        break;
    }
    return {2, 4.4f};
}

struct Level {
    /// The form --level takes ("street:3", "daily:2027-01-04").
    std::string id;
    std::string world, name, lesson;
    /// Its place in its world, from 1.
    int number = 0;
    std::string file; ///< where it was read from, empty when generated

    Vec2 groundCentre, groundSize{100, 120};
    Surface surface = Surface::Asphalt;
    Lighting lighting = Lighting::Day;
    Vehicle vehicle = Vehicle::Own;
    /// Walls round the ground's edge.
    bool walls = true;

    Vec2 start;
    float startYaw = 0;
    Bay bay;
    std::vector<Object> objects;
    std::vector<RoutePoint> route;
    /// Traffic lanes, each a list of points in driving order.
    std::vector<std::vector<Vec2>> lanes;

    int hits = 5;
    /// Three stars within these (metres off the bay's middle line, degrees off straight).
    float starCentre = 0.6f, starSkew = 8;
    /// How long the intro camera shows the bay, seconds.
    double intro = 6;
    /// Room the file claims between the bay's sides and the nearest solid thing, metres.
    float margin = 0.5f;
};

} // namespace levels
