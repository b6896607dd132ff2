#pragma once
// The world a generated level is proven in before it is offered: the level's lot and objects
// as the gameplay scene builds them, and the starter car at the start with its engine running,
// under the game's own collision rules. Nothing else: no canvas, cameras, sounds, ads or
// traffic, so it costs little and touches nothing of the player's.

#include "levels/Level.h"
#include "platform/engine/Scene.h"

namespace scenes {

/// Builds the level into `scene` and returns the car, live and ready to drive.
engine::GameObject& buildProofWorld(engine::Scene& scene, const levels::Level& level);

} // namespace scenes
