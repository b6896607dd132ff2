/*
 * Turns parsed level data into scene objects by handing each piece to the level kit. The lot goes
 * under `mode`; the start marker, target bay, objects, traffic and route go under `level`. Control
 * runs straight through buildDataLevel in that order, and the helpers above it translate the
 * data's enums and paint numbers into the kit's colours, textures and angles. Markers made on the
 * way are stored in `m`.
 */
#include "scenes/gameplay/DataLevel.h"
#include "scenes/gameplay/LevelKit.h"

#include "gameplay/RampRide.h"

#include <cmath>
#include <string>

namespace scenes::gameplay_scene {

using namespace kit;
using levels::Kind;

namespace {

Color surfaceColor(levels::Surface s) {
    switch (s) {
    case levels::Surface::Concrete:
        return colors::concrete;
    case levels::Surface::Grass:
        return colors::grass;
    case levels::Surface::Asphalt:
        break;
    }
    return colors::asphalt;
}

const char* surfaceTexture(levels::Surface s) {
    switch (s) {
    case levels::Surface::Concrete:
        return "concrete";
    case levels::Surface::Grass:
        return "grass";
    case levels::Surface::Asphalt:
        break;
    }
    return "asphalt";
}

Color containerPaint(int paint) {
    static constexpr Color kPaints[] = {{0.7f, 0.2f, 0.15f, 1},
                                        {0.15f, 0.35f, 0.6f, 1},
                                        {0.2f, 0.5f, 0.3f, 1},
                                        {0.85f, 0.5f, 0.1f, 1},
                                        {0.55f, 0.56f, 0.58f, 1}};
    // The remainder keeps the index within the five paints: paint 7 gives index 2, the green. A
    // negative number first becomes a large unsigned one, so it stays in range too.
    return kPaints[static_cast<std::size_t>(paint) % 5];
}

// The lot: its surface and, where the file asks, walls round its edge.
void lot(GameObject& mode, const levels::Level& l) {
    const Vec2 c = l.groundCentre, s = l.groundSize;
    // The lift of 0.004 keeps the lot beneath water (0.005) and road asphalt (0.01) laid over it.
    // The picture repeats every 5 m, so a 40 x 30 lot gets 8 x 6 tiles.
    texture(patch(mode, "LotSurface", {c.x, 0, c.y}, s, surfaceColor(l.surface), 0, 0.004f),
            surfaceTexture(l.surface), {s.x / 5, s.y / 5});
    if (!l.walls)
        return;
    barrier(mode, "WallSouth", {c.x, c.y - s.y * 0.5f}, {s.x, 1});
    barrier(mode, "WallNorth", {c.x, c.y + s.y * 0.5f}, {s.x, 1});
    barrier(mode, "WallWest", {c.x - s.x * 0.5f, c.y}, {1, s.y});
    barrier(mode, "WallEast", {c.x + s.x * 0.5f, c.y}, {1, s.y});
}

// The bay's lines open on the side the car comes in from: the kit's bay opens at its back.
float lineYaw(const levels::Bay& b) {
    // With yaw 0 and entry Left the result is 90: the kit's end line, on local +z, then lies
    // towards +x and the opening faces -x.
    switch (b.entry) {
    case levels::Bay::Entry::Front:
        return b.yaw + 180;
    case levels::Bay::Entry::Left:
        return b.yaw + 90;
    case levels::Bay::Entry::Right:
        return b.yaw - 90;
    case levels::Bay::Entry::Back:
        break;
    }
    return b.yaw;
}

void targetBay(GameObject& level, LevelMarkers& m, const levels::Bay& b, levels::Vehicle vehicle) {
    const bool sideways = b.entry == levels::Bay::Entry::Left || b.entry == levels::Bay::Entry::Right;
    // A quarter turn exchanges the kit's two axes, so width and depth are swapped to cover the
    // same ground: a 2.5 x 5 bay entered from the side is drawn as 5 x 2.5 at 90 degrees.
    bay(level, "TargetBay", b.at, lineYaw(b), sideways ? b.depth : b.width, sideways ? b.width : b.depth,
        BayLook::Target);
    // The finish lies a metre towards the bay's closed end, as in the lot's own levels; for a
    // long vehicle further, so its nose meets the finish as a car's would, with the tail in.
    const float inside =
        1.0f + (levels::vehicleSize(vehicle).y - levels::vehicleSize(levels::Vehicle::Own).y) * 0.5f;
    // For vehicle lengths of 8 and 4.4, `inside` is 1 + 1.8 = 2.8. Front takes it negative because
    // its closed end lies the other way along b.yaw; side entries keep the finish centred.
    const float deeper = b.entry == levels::Bay::Entry::Back    ? inside
                         : b.entry == levels::Bay::Entry::Front ? -inside
                                                                : 0.0f;
    finish(level, along(b.at, b.yaw, deeper), b.yaw, {2.4f, 2.6f});
    m.finishPose = marker(level, "FinishPose", b.at, b.yaw).ref();
    introCamera(level, m, b.at);
}

void object(GameObject& level, const levels::Object& o, const std::string& name, const levels::Level& l) {
    switch (o.kind) {
    case Kind::Car:
        parkedCar(level, name, o.at, o.yaw, parkedPaint(o.paint));
        break;
    case Kind::TakenBay:
        // Taken bays share the target bay's width and depth, so neighbours drawn beside it match.
        bay(level, name + "Bay", o.at, o.yaw, l.bay.width, l.bay.depth, BayLook::Taken);
        parkedCar(level, name, along(o.at, o.yaw, 0.5f), o.yaw, parkedPaint(o.paint));
        break;
    case Kind::Cone:
        cone(level, name, o.at);
        break;
    case Kind::ConeRow:
        coneRow(level, name, o.at, o.to, o.spacing);
        break;
    case Kind::Wall:
        barrier(level, name, o.at, o.size, o.yaw);
        break;
    case Kind::Kerb:
        kerb(level, name, o.at, o.size, o.yaw);
        break;
    case Kind::Pillar:
        pillar(level, name, o.at, o.size);
        break;
    case Kind::Ramp: {
        ramp(level, name, o.at, o.size, o.yaw);
        // One RampRide serves the whole level: the first ramp adds it and later ramps append to
        // the same list.
        auto* ride = level.getComponent<gameplay::RampRide>();
        (ride ? *ride : level.addComponent<gameplay::RampRide>()).ramps.push_back({o.at, o.yaw, o.size});
        break;
    }
    case Kind::Barrier:
        obstacle(level, name, o.at, o.yaw);
        break;
    case Kind::Bin:
        bin(level, name, o.at);
        break;
    case Kind::Water:
        water(level, name, o.at, o.size);
        break;
    case Kind::Drop:
        drop(level, name, o.at, o.size);
        break;
    case Kind::Tree:
        tree(level, name, o.at);
        break;
    case Kind::Building:
        building(level, name, o.at, o.size, o.height, colors::concrete);
        break;
    case Kind::Lamp:
        // Named as the lot's own posts, so the weather lights them.
        lampPost(level, "LampPost" + name, o.at);
        break;
    case Kind::Walker:
        // `paint` picks the figure here: odd numbers give female, even ones male.
        pedestrian(level, name, o.paint % 2 ? "female" : "male", o.at, o.to);
        break;
    case Kind::Container:
        container(level, name, o.at, o.size, o.height, o.yaw, containerPaint(o.paint));
        break;
    }
}

} // namespace

void buildDataLevel(GameObject& mode, GameObject& level, LevelMarkers& m, const levels::Level& l) {
    lot(mode, l);
    m.start = marker(level, "Start", l.start, l.startYaw).ref();
    targetBay(level, m, l.bay, l.vehicle);
    int i = 0;
    for (const levels::Object& o : l.objects)
        object(level, o, "Object" + std::to_string(i++), l);
    if (!l.lanes.empty())
        traffic(level, l.lanes, {});
    std::vector<RoutePoint> points;
    for (const levels::RoutePoint& p : l.route)
        points.push_back({p.at.x, p.at.y, p.kmh});
    // An empty route still makes the Route node, just without waypoints.
    route(level, points);
}

} // namespace scenes::gameplay_scene
