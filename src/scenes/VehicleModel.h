#pragma once
// The one look of every vehicle the player sees (the driven cars, the garage's, the intro's and
// the zig-zag's), drawn by code: a body, a cabin with dark windows all round and a roof, four
// wheels on pivots, lamps front and back and a soft shadow. Sizes are metres of the vehicle's
// own frame, nose towards +z, standing on y = 0.

#include "scenes/SceneKit.h"

#include <array>

namespace scenes {

struct VehicleShape {
    engine::Vec3 size;        // body width, body height, length
    engine::Color paint;      // body
    engine::Color cabinPaint; // cabin and roof
    float clearance;          // from the ground to the underside of the body
    float wheelRadius;
    float cabinHeight;         // 0: no cabin (a trailer)
    float cabinLength = 0.5f;  // share of the length
    float cabinShift = -0.08f; // centre, as a share of the length ahead of the middle
    float loadHeight = 0;      // a closed load box from the tail to the cabin (a van, a truck)
};

/// Shadow, body, cabin, windows and wheels as children of `into` (see vehicleDressing).
/// Returns the shadow.
engine::GameObject& vehicleModel(engine::GameObject& into, const VehicleShape& shape);
/// All but the body, for a vehicle whose own mesh is its body: the cabin with windows and roof
/// on top of where the body is, the wheels and a shadow. `into` gets the wheels' motion
/// (looks::VehicleMotion: steering and rolling as driven by a vehicle controller on the object
/// above `into`, else rolling as far as `into` moves). The wheels are pivots "FL", "FR", "RL",
/// "RR", each holding as child 0 the "Rim" that rolls and that the garage's wheel picker
/// restyles. Returns the shadow.
engine::GameObject& vehicleDressing(engine::GameObject& into, const VehicleShape& shape);

/// Where the vehicle's own view looks from, facing ahead: at the driver's eye height, just ahead
/// of the windscreen, so the road shows over the bonnet (at the foot of the picture at most)
/// and no part of the cabin is in the way.
engine::Vec3 driverEye(const VehicleShape& shape);

enum class LampEnd { Front, Tail };
/// A pair of lamps "Left" and "Right" under `lamps`, on the nose or on the tail.
void vehicleLamps(engine::GameObject& lamps, const VehicleShape& shape, LampEnd end, engine::Color color);
/// Both pairs, lit as a parked vehicle's: "Headlights" and "TailLights" under `car`.
void vehicleLights(engine::GameObject& car, const VehicleShape& shape);

/// The five vehicles of the garage as they are driven: vehicle 1 is the starter car, 2 to 5 are
/// bought and grow in size.
extern const std::array<VehicleShape, 5> kDrivenVehicles;

/// The long vehicles a level hands the player for its run, in the order of levels::Vehicle
/// after the own car: a delivery van and a truck.
extern const std::array<VehicleShape, 2> kLevelVehicles;

namespace vehicleColors {
inline constexpr engine::Color headlamp{1, 1, 0.8f, 1}, tailLamp{0.45f, 0.05f, 0.05f, 1};
}

} // namespace scenes
