#pragma once
// Shows what the simulated ad network has on screen as overlays: its banners at their anchors
// and its full-screen ad with the countdown, whose close button closes the ad in the network.

#include "platform/engine/Engine.h"

namespace engine::window {

/// Brings `engine.overlays()` in line with the engine's simulated ad network (when it has
/// one); called every frame before the overlays are routed and drawn.
void mirrorAdOverlays(Engine& engine);

} // namespace engine::window
