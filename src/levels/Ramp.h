#pragma once
// A ramp's shape, shared by the scene that draws it, the ride that lifts a car on it and the
// route check: a slope rising along its yaw over the first 60 % of its length to the landing of
// the floor above, walled along both sides and across the landing's end so a car keeps to it.
// The ground is flat to the physics: a ramp is drawn and ridden, never solid underneath.

#include "platform/engine/Math.h"

#include <array>
#include <cmath>
#include <optional>

namespace levels {

using engine::Vec2;

inline constexpr float kRampRise = 2.8f, kRampSlopeShare = 0.6f, kRampWall = 0.4f;

struct RampPoint {
    float height;
    /// Rise per metre along the ramp's yaw.
    float gradient;
};

/// Where `p` lies on the ramp of `centre`, `yaw` and `size` (across, along): its height there,
/// or nothing off it.
inline std::optional<RampPoint> onRamp(Vec2 centre, float yaw, Vec2 size, Vec2 p) {
    const float r = yaw * engine::kDegToRad, s = std::sin(r), c = std::cos(r);
    const Vec2 d = p - centre;
    const float along = d.x * s + d.y * c + size.y * 0.5f, across = d.x * c - d.y * s;
    if (std::abs(across) > size.x * 0.5f || along < 0 || along > size.y)
        return std::nullopt;
    const float slope = size.y * kRampSlopeShare;
    if (along >= slope)
        return RampPoint{kRampRise, 0};
    return RampPoint{kRampRise * along / slope, kRampRise / slope};
}

/// A wall of the ramp: its centre and size on the ground, turned by the ramp's yaw.
struct RampWall {
    Vec2 centre, size;
};
inline std::array<RampWall, 3> rampWalls(Vec2 centre, float yaw, Vec2 size) {
    const float r = yaw * engine::kDegToRad, s = std::sin(r), c = std::cos(r);
    auto at = [&](float across, float along) {
        return Vec2{centre.x + across * c + along * s, centre.y - across * s + along * c};
    };
    const float side = (size.x + kRampWall) * 0.5f;
    return {{{at(-side, 0), {kRampWall, size.y}},
             {at(side, 0), {kRampWall, size.y}},
             {at(0, (size.y + kRampWall) * 0.5f), {size.x + 2 * kRampWall, kRampWall}}}};
}

} // namespace levels
