#pragma once
// The pieces levels are made of: roads, water and drops, barriers, tagged obstacles, cones,
// parked cars, pedestrians, instruction and judging triggers, bays, finish volumes, markers and
// the autopilot's planned route. Positions are (x, z) on the ground; yaw in degrees, 0 facing +z.

#include "scenes/gameplay/Kit.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace scenes::kit {

/// A road from `a` to `b`, `width` wide, with edge lines and a dashed centre line.
void road(GameObject& level, const std::string& name, Vec2 a, Vec2 b, float width = 10);
/// A square of road joining others, without markings.
void crossing(GameObject& level, const std::string& name, Vec2 centre, float size);
/// Scrolling water that fails the run 1.5 s after the vehicle enters it.
void water(GameObject& level, const std::string& name, Vec2 centre, Vec2 size);
/// A drop beside a bridge or a quay that fails the run 1 s after the vehicle enters it.
void drop(GameObject& level, const std::string& name, Vec2 centre, Vec2 size);
/// A solid barrier that costs nothing (kerbs, walls, the edge of the world).
void barrier(GameObject& level, const std::string& name, Vec2 centre, Vec2 size, float yaw = 0);
/// Road works or a barrel: tagged "Obstacle", blinks red when struck.
void obstacle(GameObject& level, const std::string& name, Vec2 at, float yaw = 0);
/// A parked car, tagged "Obstacle".
void parkedCar(GameObject& level, const std::string& name, Vec2 at, float yaw, Color paint);
/// A garage pillar, tagged "Obstacle": it costs a hit.
void pillar(GameObject& level, const std::string& name, Vec2 at, Vec2 size);
/// A stack of shipping containers `height` tall, seamed between its boxes, tagged "Obstacle": it costs a hit.
void container(GameObject& level, const std::string& name, Vec2 at, Vec2 size, float height, float yaw,
               Color color);
/// A low kerb stone along a street, solid and free to touch.
void kerb(GameObject& level, const std::string& name, Vec2 centre, Vec2 size, float yaw = 0);
/// A lamp post, for looks.
void lampPost(GameObject& level, const std::string& name, Vec2 at);
/// A ramp up to the floor above, rising along `yaw` to a landing on pillars, walled along its
/// sides and across the landing's end (free to touch); its shape is levels::onRamp's.
void ramp(GameObject& level, const std::string& name, Vec2 centre, Vec2 size, float yaw = 0);
/// A traffic cone, tagged "onetouch": it costs one hit and then lets the vehicle through.
void cone(GameObject& level, const std::string& name, Vec2 at);
/// A row of cones from `a` to `b`, `spacing` apart.
void coneRow(GameObject& level, const std::string& name, Vec2 a, Vec2 b, float spacing);
/// A bin tagged "item", which blinks when struck.
void bin(GameObject& level, const std::string& name, Vec2 at);
/// A pedestrian walking to and fro between `a` and `b`; `tag` is "male" or "female".
void pedestrian(GameObject& level, const std::string& name, const std::string& tag, Vec2 a, Vec2 b,
                float speed = 1.2f);
/// A trigger across the road with one of the rule tags, `size` (x, z).
GameObject& zone(GameObject& level, const std::string& name, const std::string& tag, Vec2 centre, Vec2 size,
                 float yaw = 0);
/// A painted line on the road (stop lines, bay lines).
void line(GameObject& level, const std::string& name, Vec2 centre, Vec2 size, float yaw = 0,
          Color color = colors::marking);
/// How a bay reads from the driver's seat: free, the one to park in (glowing outline and fill,
/// posts at its corners), or taken (a dull fill under the car standing in it, and no "Park"
/// trigger: only a bay to park in has the one whose sound tells the driver they are in).
enum class BayLook { Free, Target, Taken };
/// A parking bay: painted lines on three sides (open towards `yaw`'s back) and, unless taken, the
/// "Park" trigger.
GameObject& bay(GameObject& level, const std::string& name, Vec2 centre, float yaw, float width = 4,
                float depth = 7, BayLook look = BayLook::Free);
/// The finish volume, tagged "finish": child 0 the spinning marker, child 1 the celebration.
void finish(GameObject& level, Vec2 centre, float yaw, Vec2 size = {4, 4});
/// A marker object (start pose, finish pose) facing `yaw`.
GameObject& marker(GameObject& parent, const std::string& name, Vec2 at, float yaw);
/// A roadside tree or building, for looks.
void tree(GameObject& level, const std::string& name, Vec2 at);
void building(GameObject& level, const std::string& name, Vec2 at, Vec2 size, float height, Color color);

/// The level's traffic: a spawner that, once the level hands over to the player, sends cars
/// along `lanes` and walkers along `walkways` (each a list of points in driving order).
void traffic(GameObject& level, std::initializer_list<std::initializer_list<Vec2>> lanes,
             std::initializer_list<std::initializer_list<Vec2>> walkways, int maxVehicles = 4);
void traffic(GameObject& level, const std::vector<std::vector<Vec2>>& lanes,
             const std::vector<std::vector<Vec2>>& walkways, int maxVehicles = 4);
/// Names of the prefabs traffic is made from.
inline constexpr const char* kTrafficCar = "TrafficCar";
inline constexpr const char* kTrafficWalker = "TrafficWalker";
inline constexpr const char* kTrafficWalkerFemale = "TrafficWalkerFemale";

struct RoutePoint {
    float x, z;
    /// Speed to hold towards this point, km/h; 0 = stop here until the light is green, negative
    /// to reverse towards it.
    float kmh;
};
/// The autopilot's planned route through the level: child "Route" with an EditorPath whose
/// waypoints are named "Waypoint<i>_kmh<speed>".
void route(GameObject& level, std::initializer_list<RoutePoint> points);
void route(GameObject& level, const std::vector<RoutePoint>& points);

} // namespace scenes::kit
