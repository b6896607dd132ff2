#pragma once
// Where a view's sky may show. The sky is drawn last, at the far plane, over every pixel no
// mesh covered; on a software renderer even a pixel that fails its depth test costs a visit. A
// flat opaque quad (the ground, a lot) that covers whole rows of the view at its top or bottom
// hides the sky there for certain, so the sky need only be drawn in the rows between.

#include "platform/backend/window/Mat4.h"

#include <array>
#include <vector>

namespace engine::window {

/// Rows of window pixels, counted from the bottom: [from, to).
struct RowSpan {
    float from = 0, to = 0;
    bool empty() const { return to <= from; }
};

/// A flat quad's corners in the world, in order round its outline.
using Quad = std::array<Vec3, 4>;

/// The rows of `viewport` (x, y, width, height in window pixels) where the sky may still show
/// after `covers` are drawn through `viewProjection`: all of them, less the rows at the bottom
/// or top that the quads cover from the viewport's left edge to its right. Parts of a quad
/// outside the near and far planes cover nothing, and a couple of pixels at each edge of a
/// covered band stay the sky's, so a rasterised edge never leaves a gap.
RowSpan skyRows(const Mat4& viewProjection, const std::vector<Quad>& covers, std::array<int, 4> viewport);

} // namespace engine::window
