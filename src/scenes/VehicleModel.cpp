/*
 * Builds vehicles from plain boxes, cylinders and a shadow plane, all measured from one
 * VehicleShape. Heights stack up from the ground: clearance, then body, then cabin or load, so a
 * change to one moves everything above it. vehicleModel adds the body and hands over to
 * vehicleDressing for the rest; lamps are separate calls, so a caller can do without them.
 */
#include "scenes/VehicleModel.h"

#include "gameplay/looks/VehicleMotion.h"

#include <string>

namespace scenes {

using kit::Color;
using kit::GameObject;
using kit::Vec3;

namespace {

constexpr Color kGlass{0.12f, 0.16f, 0.22f, 1}, kTyre{0.08f, 0.08f, 0.09f, 1}, kHub{0.75f, 0.76f, 0.8f, 1};

GameObject& box(GameObject& parent, const char* name, Vec3 centre, Vec3 size, Color color) {
    return kit::shaped(parent, name, engine::MeshShape::Box, centre, size, color);
}

void cabin(GameObject& into, const VehicleShape& v) {
    const Vec3 s = v.size;
    const float h = v.cabinHeight, length = s.z * v.cabinLength, z = s.z * v.cabinShift;
    const float y = v.clearance + s.y + h * 0.5f, glass = s.x * 0.02f;
    box(into, "Cabin", {0, y, z}, {s.x * 0.86f, h, length}, v.cabinPaint);
    box(into, "Roof", {0, y + h * 0.533f, z}, {s.x * 0.88f, h * 0.1f, length * 1.02f}, v.cabinPaint);
    box(into, "Windscreen", {0, y + h * 0.033f, z + length * 0.5f + glass * 0.25f},
        {s.x * 0.8f, h * 0.77f, glass}, kGlass);
    box(into, "RearWindow", {0, y + h * 0.033f, z - length * 0.5f - glass * 0.25f},
        {s.x * 0.8f, h * 0.7f, glass}, kGlass);
    for (float side : {-1.0f, 1.0f})
        box(into, side < 0 ? "WindowLeft" : "WindowRight",
            {side * (s.x * 0.43f + glass * 0.25f), y + h * 0.067f, z}, {glass, h * 0.667f, length * 0.86f},
            kGlass);
}

// The load box stands on the body from the tail to just behind the cabin, as tall as the cabin.
void load(GameObject& into, const VehicleShape& v) {
    const Vec3 s = v.size;
    // The 0.1 gap keeps the box off the rear window. For the van, front is 6.4 * (0.32 - 0.15) -
    // 0.1 = 0.988 and back is -3.2, a box 4.188 long. The cabin's back must stay over 0.1 ahead of
    // the tail, or the length drops to zero or below.
    const float front = s.z * (v.cabinShift - v.cabinLength * 0.5f) - 0.1f, back = -s.z * 0.5f;
    box(into, "Load", {0, v.clearance + s.y + v.loadHeight * 0.5f, (front + back) * 0.5f},
        {s.x * 0.98f, v.loadHeight, front - back}, v.paint);
}

} // namespace

constexpr Color kVanWhite{0.92f, 0.92f, 0.9f, 1}, kTruckBlue{0.25f, 0.4f, 0.7f, 1},
    kCabWhite{0.85f, 0.85f, 0.82f, 1};

const std::array<VehicleShape, 2> kLevelVehicles = {{
    {{2.2f, 1.0f, 6.4f}, kVanWhite, kVanWhite, 0.35f, 0.4f, 1.1f, 0.3f, 0.32f, 1.1f},
    {{2.5f, 1.1f, 9.5f}, kTruckBlue, kCabWhite, 0.5f, 0.5f, 1.5f, 0.2f, 0.39f, 2.0f},
}};

// Values go by position, in VehicleShape's field order. The last three are left to their defaults:
// a cabin of half the length, set slightly back, and no load.
const std::array<VehicleShape, 5> kDrivenVehicles = {{
    {{2.0f, 0.8f, 4.4f}, {0.85f, 0.15f, 0.15f, 1}, {0.85f, 0.15f, 0.15f, 1}, 0.3f, 0.35f, 0.6f},
    {{2.1f, 0.9f, 4.7f}, {0.15f, 0.35f, 0.85f, 1}, {0.15f, 0.35f, 0.85f, 1}, 0.3f, 0.35f, 0.6f},
    {{2.2f, 1.0f, 5.2f}, {0.95f, 0.75f, 0.1f, 1}, {0.95f, 0.75f, 0.1f, 1}, 0.3f, 0.35f, 0.6f},
    {{2.3f, 1.2f, 5.4f}, {0.9f, 0.9f, 0.92f, 1}, {0.9f, 0.9f, 0.92f, 1}, 0.3f, 0.35f, 0.6f},
    {{2.4f, 1.3f, 6.0f}, {0.2f, 0.6f, 0.3f, 1}, {0.2f, 0.6f, 0.3f, 1}, 0.3f, 0.35f, 0.6f},
}};

GameObject& vehicleModel(GameObject& into, const VehicleShape& v) {
    box(into, "Body", {0, v.clearance + v.size.y * 0.5f, 0}, v.size, v.paint);
    return vehicleDressing(into, v);
}

GameObject& vehicleDressing(GameObject& into, const VehicleShape& v) {
    const Vec3 s = v.size;
    // Lifted slightly off y = 0 so that it doesn't flicker against the ground.
    GameObject& shadow = kit::shaped(into, "Shadow", engine::MeshShape::Plane, {0, s.y * 0.025f, 0},
                                     {s.x * 1.5f, 1, s.z * 1.25f}, {0, 0, 0, 0.55f});
    shadow.getComponent<engine::MeshRenderer>()->material.texture = "soft_shadow";
    if (v.cabinHeight > 0)
        cabin(into, v);
    if (v.loadHeight > 0)
        load(into, v);
    auto& motion = into.addComponent<looks::VehicleMotion>();
    motion.wheelRadius = v.wheelRadius;
    static constexpr const char* kWheels[] = {"FL", "FR", "RL", "RR"};
    const float diameter = v.wheelRadius * 2;
    for (std::size_t i = 0; i < 4; ++i) {
        // Odd indexes are on the right and the first two in front, matching kWheels: i = 1 gives
        // +x, +z, "FR".
        const float x = (i % 2 ? 0.5f : -0.5f) * s.x, z = (i < 2 ? 0.32f : -0.32f) * s.z;
        GameObject& pivot = kit::node(into, kWheels[i], {x, v.wheelRadius, z});
        GameObject& rim = kit::shaped(pivot, "Rim", engine::MeshShape::Cylinder, {},
                                      {diameter, s.x * 0.15f, diameter}, kTyre);
        // Lays the cylinder's axis along x, the axle.
        rim.transform().setLocalEulerAngles({0, 0, 90});
        // Sizes here multiply the rim's scale. The narrow bar makes the rolling visible.
        kit::shaped(rim, "Hub", engine::MeshShape::Box, {}, {0.55f, 1.04f, 0.14f}, kHub);
        motion.pivots[i] = pivot.ref();
        motion.wheels[i] = rim.ref();
    }
    return shadow;
}

Vec3 driverEye(const VehicleShape& v) {
    // The windscreen's z: 4.4 * (-0.08 + 0.25) = 0.748 for the first driven car, which puts the
    // eye at 1.248.
    const float windscreen = v.size.z * (v.cabinShift + v.cabinLength * 0.5f);
    return {0, v.clearance + v.size.y + v.cabinHeight * 0.9f, windscreen + 0.5f};
}

void vehicleLamps(GameObject& lamps, const VehicleShape& v, LampEnd end, Color color) {
    const Vec3 s = v.size;
    const bool front = end == LampEnd::Front;
    // Centred on the end face, so half of the lamp's depth sticks out.
    const float z = (front ? 0.5f : -0.5f) * s.z, y = v.clearance + s.y * 0.5f, depth = s.x * 0.025f;
    for (float side : {-1.0f, 1.0f})
        box(lamps, side < 0 ? "Left" : "Right", {side * s.x * (front ? 0.35f : 0.33f), y, z},
            {s.x * (front ? 0.2f : 0.225f), s.y * (front ? 0.25f : 0.2f), depth}, color);
}

void vehicleLights(GameObject& car, const VehicleShape& shape) {
    vehicleLamps(kit::node(car, "Headlights"), shape, LampEnd::Front, vehicleColors::headlamp);
    vehicleLamps(kit::node(car, "TailLights"), shape, LampEnd::Tail, vehicleColors::tailLamp);
}

} // namespace scenes
