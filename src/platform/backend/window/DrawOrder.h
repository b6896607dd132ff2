#pragma once
// The order to draw a frame's 2D shapes in. They were asked for back to front, each control's
// shadow, face, corners and caption in turn, so the shader changed at almost every shape; a
// software renderer copies its whole fragment state at each change. Only shapes that overlap
// must keep their order, so each shape goes one layer above the highest earlier shape it
// overlaps, and within a layer (shapes that overlap none of each other) shapes of one state
// go together.

#include "platform/backend/window/UiLayout.h"

#include <cstdint>
#include <vector>

namespace engine::window {

/// Indices of the shapes with `bounds` and draw `states` (equal when drawn without a change in
/// between), in an order that paints the same picture: any two that overlap keep their order.
std::vector<std::size_t> layeredOrder(const std::vector<Rect>& bounds,
                                      const std::vector<std::uint64_t>& states);

} // namespace engine::window
