#pragma once
// The outline a collider leaves in the ground plane, in the frame of the body it moves with,
// and how high it stands.

#include "platform/engine/Math.h"

#include <vector>

namespace engine {

class Collider;
class Transform;

/// A place in the ground plane: world (x, z) and yaw in radians (positive turns +z towards +x).
struct PlanePose {
    Vec2 position;
    float yaw = 0;

    static PlanePose of(const Transform& transform);
    /// A world point in this pose's frame (x right, y forward).
    Vec2 toLocal(Vec3 world) const;
    /// A direction of this pose's frame in the world's ground plane.
    Vec2 toWorldDirection(Vec2 local) const;
};

/// A circle or a convex polygon (3 to 8 corners, counter-clockwise, grown by `rounding`).
/// Empty when the collider has no area (zero size, or a mesh collider without a mesh).
struct Footprint {
    bool circle = false;
    Vec2 centre;
    float radius = 0;
    std::vector<Vec2> corners;
    float rounding = 0;

    bool empty() const { return !circle && corners.empty(); }
    /// The same outline within `tolerance` metres.
    bool near(const Footprint& other, float tolerance) const;
};

/// The collider's outline at its current placement, in the frame of `body`.
Footprint footprintOf(const Collider& collider, const PlanePose& body);

/// The world height of the top of the collider's shape (of the box round it, for a round one)
/// at its current placement. The physics is flat; what looks over things (a camera) asks.
float topOf(const Collider& collider);

} // namespace engine
