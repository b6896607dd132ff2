/*
 * Lays out five fixed driving courses with level kit calls and hand-placed coordinates. In each,
 * the car starts at (2.5, 0) facing +z, passes tagged trigger zones that mark the lesson's cues
 * and checks, and ends at a finish. The positions depend on one another: zones, painted lines,
 * obstacles and route points are set a few metres apart on purpose, so moving one usually means
 * moving its neighbours. Each route point is x, z and a speed in km/h, listed in driving order.
 */
#include "scenes/gameplay/LevelKit.h"
#include "scenes/gameplay/Levels.h"

namespace scenes::gameplay_scene {

using namespace kit;

// Right-hand traffic: heading +z the player's lane is x = 2.5, the oncoming lane x = -2.5.
namespace {

constexpr Color kParked[] = {{0.9f, 0.9f, 0.9f, 1}, {0.2f, 0.2f, 0.25f, 1}, {0.6f, 0.1f, 0.1f, 1}};

// Trees along both sides, beyond the water.
void treeLines(GameObject& level, float from, float to, float x) {
    int i = 0;
    // The right row stands half a step (9 m) further on, so the two sides are staggered. That
    // offset can pass `to`: from 100 to 180 the last pair is at 172 and 181.
    for (float z = from; z < to; z += 18) {
        tree(level, "TreeL" + std::to_string(i), {-x, z});
        tree(level, "TreeR" + std::to_string(i++), {x, z + 9});
    }
}

// A straight school road from z = -10 to `length` with water on both sides and a barrier at its end.
void straightRoad(GameObject& level, float length) {
    road(level, "Road", {0, -10}, {0, length});
    // The water covers the same stretch as the road: for length 180 it is centred at z = 85 and
    // 190 long, so it runs from -10 to 180. Across, it spans x = 9 to 25 on each side, which is
    // why the trees stand at 30.
    water(level, "RiverLeft", {-17, length * 0.5f - 5}, {16, length + 10});
    water(level, "RiverRight", {17, length * 0.5f - 5}, {16, length + 10});
    barrier(level, "RoadEnd", {0, length + 1}, {12, 1});
    treeLines(level, 0, length, 30);
}

} // namespace

void buildStopLevel(GameObject& level, LevelMarkers& m) {
    straightRoad(level, 180);
    zone(level, "StopInstruction", "StopIns", {0, 30}, {10, 3});
    line(level, "StopLine", {2.5f, 71.5f}, {5, 0.6f});
    // The check zone covers z = 69 to 71 and the painted line begins at 71.2, so a car that stops
    // short of the line can stand inside the zone.
    zone(level, "StopCheck", "Act", {0, 70}, {10, 2});
    pedestrian(level, "Walker", "female", {-7, 85}, {-7, 120});
    pedestrian(level, "Jogger", "male", {7.5f, 95}, {7.5f, 130}, 1.8f);
    // The road works fill x = 1.3 to 3.7 of the player's lane. The route below therefore moves to
    // x = -2.5 from z = 108 to 128 and comes back by 140; shift both together.
    obstacle(level, "RoadWorks", {2.5f, 120});
    cone(level, "WorksConeA", {1.2f, 117});
    cone(level, "WorksConeB", {3.8f, 117});
    finish(level, {2.5f, 165}, 0, {5, 6});
    m.start = marker(level, "Start", {2.5f, 0}, 0).ref();
    route(level, {{2.5f, 10, 30},
                  {2.5f, 55, 20},
                  {2.5f, 66, 8},
                  {2.5f, 74, 8},
                  {2.5f, 95, 30},
                  {-2.5f, 108, 22},
                  {-2.5f, 128, 22},
                  {2.5f, 140, 22},
                  {2.5f, 168, 15}});
}

void buildSlowLevel(GameObject& level, LevelMarkers& m) {
    road(level, "Road", {0, -10}, {0, 200});
    barrier(level, "RoadEnd", {0, 201}, {12, 1});
    zone(level, "SlowInstruction", "SlowIns", {0, 30}, {10, 3});
    block(level, "SpeedSign", {6.5f, 1.5f, 45}, {1.2f, 1.2f, 0.1f}, colors::marking, 0, false);
    // The route holds 28 km/h from z = 68 to 92, on both sides of this zone at 79 to 81.
    zone(level, "SlowCheck", "Actslow", {0, 80}, {10, 2});
    // The bridge has no railings: off the deck is a fall.
    patch(level, "BridgeDeck", {0, 0, 125}, {10.4f, 30}, colors::concrete, 0, 0.008f);
    // Both drops span z = 110 to 140, the same stretch as the deck. They begin at x = 6 on either
    // side, while the deck's edge is at 5.2.
    drop(level, "GorgeLeft", {-13, 125}, {14, 30});
    drop(level, "GorgeRight", {13, 125}, {14, 30});
    parkedCar(level, "ShoulderCarA", {-7.5f, 60}, 0, kParked[0]);
    parkedCar(level, "ShoulderCarB", {-7.5f, 165}, 0, kParked[1]);
    pedestrian(level, "Walker", "female", {-8.5f, 15}, {-8.5f, 45});
    pedestrian(level, "Jogger", "male", {7.5f, 150}, {7.5f, 185}, 1.8f);
    // Trees at x = 14 would stand in the gorge, so the rows end before it: the last ones are at z
    // = 90 and 99.
    treeLines(level, 0, 105, 14);
    // Points are in driving order, so running from z = 195 down to -5 makes this the oncoming
    // lane. The walkway ends at z = 100, before the gorge.
    traffic(level, {{{-2.5f, 195}, {-2.5f, -5}}}, {{{8.5f, 0}, {8.5f, 100}}});
    finish(level, {2.5f, 185}, 0, {5, 6});
    m.start = marker(level, "Start", {2.5f, 0}, 0).ref();
    route(level, {{2.5f, 10, 40}, {2.5f, 68, 28}, {2.5f, 92, 28}, {2.5f, 170, 40}, {2.5f, 188, 15}});
}

void buildLaneLevel(GameObject& level, LevelMarkers& m) {
    straightRoad(level, 180);
    // Good zones lie at z = 40, 90 and 140 in the player's lane and the others between them at 65
    // and 115 in the oncoming lane. Each is 3 m wide, which leaves x = -1 to 1 free of both.
    for (int i = 0; i < 3; ++i)
        zone(level, "GoodLane" + std::to_string(i), "GoodJob", {2.5f, 40.0f + 50.0f * static_cast<float>(i)},
             {3, 2});
    for (int i = 0; i < 2; ++i)
        zone(level, "WrongLane" + std::to_string(i), "CheckIndicator",
             {-2.5f, 65.0f + 50.0f * static_cast<float>(i)}, {3, 2});
    parkedCar(level, "BrokenDownCar", {-7, 100}, 0, kParked[2]);
    cone(level, "WarningCone", {-6, 94});
    traffic(level, {{{-2.5f, 175}, {-2.5f, -5}}}, {});
    pedestrian(level, "Walker", "female", {-7.5f, 30}, {-7.5f, 60});
    pedestrian(level, "Jogger", "male", {7.5f, 120}, {7.5f, 150}, 1.8f);
    finish(level, {2.5f, 165}, 0, {5, 6});
    m.start = marker(level, "Start", {2.5f, 0}, 0).ref();
    route(level, {{2.5f, 10, 35}, {2.5f, 150, 35}, {2.5f, 168, 15}});
}

void buildSignalLevel(GameObject& level, LevelMarkers& m) {
    // The road is built in two pieces with a gap from z = 85 to 95, which the 10 m junction patch
    // fills. One long piece would carry its dashes and edge lines across the junction.
    road(level, "Road", {0, -10}, {0, 85});
    road(level, "RoadOn", {0, 95}, {0, 180});
    road(level, "CrossRoad", {-60, 90}, {60, 90});
    crossing(level, "Junction", {0, 90}, 10);
    barrier(level, "RoadEnd", {0, 181}, {12, 1});
    water(level, "PondLeft", {-17, 40}, {16, 90});
    water(level, "PondRight", {17, 40}, {16, 90});
    zone(level, "SignalInstruction", "SignalIns", {0, 40}, {10, 3});
    line(level, "StopLine", {2.5f, 80}, {5, 0.6f});
    buildTrafficLight(level, {2.5f, 81}, {6.5f, 81});
    line(level, "Zebra", {0, 100}, {10, 3}, 0, colors::marking);
    // line() returns nothing, so the patch is looked up by name; this has to come after the call
    // that makes it.
    texture(require(level, "Zebra"), "zebra", {4, 1});
    pedestrian(level, "Crosser", "female", {-7, 100.5f}, {7, 100.5f}, 1.0f);
    pedestrian(level, "Jogger", "male", {7.5f, 115}, {7.5f, 150}, 1.8f);
    parkedCar(level, "ShoulderCar", {-7.5f, 130}, 0, kParked[0]);
    treeLines(level, 100, 180, 14);
    traffic(level, {{{-2.5f, 175}, {-2.5f, -5}}}, {{{-8, 110}, {-8, 170}}});
    finish(level, {2.5f, 165}, 0, {5, 6});
    m.start = marker(level, "Start", {2.5f, 0}, 0).ref();
    // The point with speed 0 is at z = 76, 4 m before the centre of the stop line.
    route(level, {{2.5f, 10, 35}, {2.5f, 62, 22}, {2.5f, 76, 0}, {2.5f, 96, 25}, {2.5f, 168, 15}});
}

void buildIndicatorLevel(GameObject& level, LevelMarkers& m) {
    road(level, "RoadSouth", {0, -10}, {0, 105});
    crossing(level, "JunctionWest", {0, 110}, 10);
    road(level, "RoadStraightOn", {0, 115}, {0, 135});
    // Anyone who misses the right turn meets this water: it starts at z = 135, exactly where the
    // straight-on road ends.
    water(level, "Harbour", {0, 147}, {24, 24});
    road(level, "RoadEast", {5, 110}, {115, 110});
    crossing(level, "JunctionEast", {120, 110}, 10);
    road(level, "RoadNorth", {120, 115}, {120, 200});
    barrier(level, "EastEnd", {126, 110}, {1, 12});
    barrier(level, "NorthEnd", {120, 201}, {12, 1});
    water(level, "CanalWest", {-17, 45}, {16, 110});
    water(level, "CanalSouth", {17, 40}, {16, 100});
    zone(level, "RightSignal", "RightIndicator", {2.5f, 80}, {5, 3});
    zone(level, "WrongWay", "CheckIndicator", {2.5f, 121}, {5, 2});
    // The road runs along x here, so the zone's sides are swapped. It covers z = 105 to 110, the
    // right-hand lane for a car heading +x.
    zone(level, "LeftSignal", "LeftIndicator", {90, 107.5f}, {3, 5});
    pedestrian(level, "Walker", "female", {40, 117}, {75, 117});
    pedestrian(level, "Jogger", "male", {127.5f, 130}, {127.5f, 170}, 1.8f);
    parkedCar(level, "ShoulderCar", {55, 102.5f}, 90, kParked[1]);
    obstacle(level, "Roadblock", {-2.5f, 128});
    traffic(level, {{{100, 112.5f}, {6, 112.5f}}}, {});
    for (int i = 0; i < 6; ++i)
        tree(level, "Tree" + std::to_string(i), {20.0f + 18.0f * static_cast<float>(i), 125});
    finish(level, {122.5f, 180}, 0, {5, 6});
    m.start = marker(level, "Start", {2.5f, 0}, 0).ref();
    // The bends are drawn with several close points at 14 km/h: right from (2.5, 93) to z = 107.5,
    // then left from (110, 108.5) to x = 122.5.
    route(level, {{2.5f, 10, 35},
                  {2.5f, 75, 25},
                  {2.5f, 93, 14},
                  {4, 100, 14},
                  {8, 105, 14},
                  {15, 107.5f, 18},
                  {60, 107.5f, 30},
                  {100, 107.5f, 20},
                  {110, 108.5f, 14},
                  {116, 111.5f, 14},
                  {121, 117, 14},
                  {122.5f, 125, 20},
                  {122.5f, 160, 30},
                  {122.5f, 183, 15}});
}

} // namespace scenes::gameplay_scene
