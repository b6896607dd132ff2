#pragma once
// Turning an object about a vertical axis through a point, as the orbit cameras do.

#include "platform/engine/Transform.h"

namespace gameplay {

/// Turns `t` by `degrees` about the world up axis through `pivot`: position and heading alike.
inline void rotateAroundUp(engine::Transform& t, engine::Vec3 pivot, float degrees) {
    engine::Quat turn = engine::Quat::axisAngle(engine::Vec3::up(), degrees);
    t.setPosition(pivot + turn * (t.position() - pivot));
    t.setRotation(turn * t.rotation());
}

} // namespace gameplay
