/*
 * Lays out the five car-parking lots from fixed coordinates handed to the level kit. Each builder
 * puts down the start first and the autopilot's route last; between them come the target bay, its
 * taken neighbours and whatever narrows the way there. The shared helpers record the start, finish
 * pose and intro camera in the caller's LevelMarkers.
 */
#include "scenes/gameplay/LevelKit.h"
#include "scenes/gameplay/Levels.h"

#include "gameplay/CameraRotateAround.h"

#include <cmath>

namespace scenes::gameplay_scene {

using namespace kit;

// The lot: the player starts at (0, -15) facing +z; bays are 5.5 m wide and 8 m deep so that
// the largest vehicle fits between two parked cars.
namespace {

// Neighbouring bays stand whole multiples of the width from the target's centre, so changing it
// moves them, while cones, walls and routes keep their own coordinates.
constexpr float kBayWidth = 5.5f, kBayDepth = 8;
// The paint lookups below wrap with a literal 5, so the number of entries and that 5 must change
// together.
constexpr Color kPaints[] = {{0.9f, 0.9f, 0.9f, 1},
                             {0.15f, 0.15f, 0.2f, 1},
                             {0.7f, 0.15f, 0.15f, 1},
                             {0.2f, 0.4f, 0.7f, 1},
                             {0.85f, 0.7f, 0.2f, 1}};

// The target bay: markings, the finish volume near its end, the finish pose and the intro
// camera orbiting it.
void targetBay(GameObject& level, LevelMarkers& m, Vec2 centre, float yaw) {
    bay(level, "TargetBay", centre, yaw, kBayWidth, kBayDepth, BayLook::Target);
    // One metre past the centre, towards the closed end. Every route below ends on this same
    // point: a bay at (24, 26) with yaw 90 gives (25, 26).
    finish(level, along(centre, yaw, 1), yaw, {2.4f, 2.6f});
    // Must come before introCamera, which copies this reference as the object to orbit.
    m.finishPose = marker(level, "FinishPose", centre, yaw).ref();
    introCamera(level, m, centre);
}

// A bay with a car in it.
void takenBay(GameObject& level, const std::string& name, Vec2 centre, float yaw, int paint) {
    bay(level, name + "Bay", centre, yaw, kBayWidth, kBayDepth, BayLook::Taken);
    parkedCar(level, name, along(centre, yaw, 0.5f), yaw, kPaints[paint % 5]);
}

void start(GameObject& level, LevelMarkers& m) {
    m.start = marker(level, "Start", {0, -15}, 0).ref();
    line(level, "StartLine", {0, -18}, {6, 0.3f}, 0, colors::yellowLine);
}

} // namespace

// The unsigned cast keeps a negative paint inside the table; 7 gives entry 2.
Color parkedPaint(int paint) {
    return kPaints[static_cast<unsigned>(paint) % 5];
}

Vec2 along(Vec2 centre, float yaw, float forward) {
    const float r = yaw * engine::kDegToRad;
    // Yaw 0 faces +z, so the sine goes to x and the cosine to z, which Vec2 holds in y. Yaw -90
    // therefore moves towards -x.
    return {centre.x + std::sin(r) * forward, centre.y + std::cos(r) * forward};
}

void introCamera(GameObject& level, LevelMarkers& m, Vec2 centre) {
    GameObject& cam = node(level, "IntroCam", {centre.x - 18, 14, centre.y - 22});
    cam.addComponent<engine::Camera>().depth = 1;
    cam.transform().lookAt({centre.x, 0, centre.y});
    auto& orbit = cam.addComponent<CameraRotateAround>();
    orbit.RotateCamera = cam.ref();
    orbit.Player = m.finishPose;
    orbit.CheckForRotate = true;
    orbit.speed = 15;
    m.introCam = cam.ref();
}

void buildParkingLevel1(GameObject& level, LevelMarkers& m) {
    start(level, m);
    targetBay(level, m, {0, 30}, 0);
    takenBay(level, "ParkedLeft", {-kBayWidth, 30}, 0, 0);
    takenBay(level, "ParkedRight", {kBayWidth, 30}, 0, 1);
    takenBay(level, "ParkedFarRight", {2 * kBayWidth, 30}, 0, 2);
    cone(level, "ConeLeft", {-4, 14});
    cone(level, "ConeRight", {4, 14});
    route(level, {{0, -5, 15}, {0, 20, 10}, {0, 31, 5}});
}

void buildParkingLevel2(GameObject& level, LevelMarkers& m) {
    start(level, m);
    targetBay(level, m, {24, 26}, 90);
    // The bays face +x here, so neighbours are offset along z instead of x.
    takenBay(level, "ParkedNorth", {24, 26 + kBayWidth}, 90, 3);
    takenBay(level, "ParkedSouth", {24, 26 - kBayWidth}, 90, 4);
    takenBay(level, "ParkedFarSouth", {24, 26 - 2 * kBayWidth}, 90, 0);
    coneRow(level, "LaneCone", {-4, 0}, {-4, 36}, 6);
    bin(level, "Bin", {-6, 30});
    route(level, {{0, -5, 15}, {0, 10, 12}, {2.5f, 18, 10}, {8, 24, 9}, {15, 26, 8}, {25, 26, 5}});
}

void buildParkingLevel3(GameObject& level, LevelMarkers& m) {
    start(level, m);
    coneRow(level, "CorridorLeft", {-3.5f, 0}, {-3.5f, 40}, 4);
    coneRow(level, "CorridorRight", {3.5f, 0}, {3.5f, 40}, 4);
    targetBay(level, m, {-22, 56}, -90);
    takenBay(level, "ParkedNorth", {-22, 56 + kBayWidth}, -90, 1);
    takenBay(level, "ParkedSouth", {-22, 56 - kBayWidth}, -90, 2);
    barrier(level, "LotWallNorth", {-5, 68}, {40, 1});
    // Runs straight to z 42, beyond the last corridor cones at z 40, before turning left to the
    // bay.
    route(level, {{0, -5, 14}, {0, 42, 11}, {-3, 50, 9}, {-9, 55, 8}, {-15, 56, 7}, {-23, 56, 5}});
}

void buildParkingLevel4(GameObject& level, LevelMarkers& m) {
    start(level, m);
    parkedCar(level, "SlalomA", {-4, 10}, 0, kPaints[0]);
    parkedCar(level, "SlalomB", {4, 25}, 0, kPaints[3]);
    parkedCar(level, "SlalomC", {-4, 40}, 0, kPaints[4]);
    coneRow(level, "SideLeft", {-9, 0}, {-9, 50}, 5);
    coneRow(level, "SideRight", {9, 0}, {9, 50}, 5);
    targetBay(level, m, {0, 64}, 0);
    takenBay(level, "ParkedLeft", {-kBayWidth, 64}, 0, 2);
    takenBay(level, "ParkedRight", {kBayWidth, 64}, 0, 1);
    // Passes each slalom car on its free side: x is 3.5 from z 4 to 14 round the car at (-4, 10),
    // then -3.5 from z 22 to 29 round the one at (4, 25).
    route(level, {{0, -5, 14},
                  {3.5f, 4, 12},
                  {3.5f, 14, 12},
                  {-3.5f, 22, 12},
                  {-3.5f, 29, 12},
                  {3.5f, 37, 12},
                  {3.5f, 44, 11},
                  {0, 53, 9},
                  {0, 65, 5}});
}

void buildParkingLevel5(GameObject& level, LevelMarkers& m) {
    start(level, m);
    coneRow(level, "CorridorLeft", {-3.5f, 0}, {-3.5f, 32}, 4);
    // Stops 6 m short of the left row, which opens the inside of the right turn into the alley.
    coneRow(level, "CorridorRight", {3.5f, 0}, {3.5f, 26}, 4);
    coneRow(level, "AlleyNorth", {-3.5f, 45}, {30, 45}, 4);
    coneRow(level, "AlleySouth", {9, 35}, {28, 35}, 4);
    targetBay(level, m, {38, 56}, 0);
    takenBay(level, "ParkedWest", {38 - kBayWidth, 56}, 0, 4);
    takenBay(level, "ParkedEast", {38 + kBayWidth, 56}, 0, 3);
    // The quay: the lot's north-east corner ends in the harbour, inside the walls.
    water(level, "Harbour", {37, 80}, {24, 26});
    bin(level, "Bin", {-6, 40});
    // Follows z 40, midway between the alley's cone rows at 35 and 45, then swings back to +z to
    // enter the bay.
    route(level, {{0, -5, 12},
                  {0, 28, 10},
                  {3, 36, 9},
                  {9, 40, 9},
                  {26, 40, 9},
                  {33, 43, 7},
                  {37, 48, 6},
                  {38, 57, 4}});
}

} // namespace scenes::gameplay_scene
