#include "platform/backend/window/SkyCover.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace engine::window {

namespace {

// Kept off a covered band's edges, in pixels.
constexpr float kEdgeMargin = 2;

struct ClipPoint {
    float x, y, z, w;
};

ClipPoint toClip(const Mat4& m, Vec3 p) {
    auto row = [&](int r) { return m.at(r, 0) * p.x + m.at(r, 1) * p.y + m.at(r, 2) * p.z + m.at(r, 3); };
    return {row(0), row(1), row(2), row(3)};
}

/// Keeps the part of `polygon` where `distance` (linear in clip space) is not negative.
template <class Distance>
std::vector<ClipPoint> clipped(const std::vector<ClipPoint>& polygon, Distance distance) {
    std::vector<ClipPoint> out;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const ClipPoint& a = polygon[i];
        const ClipPoint& b = polygon[(i + 1) % polygon.size()];
        float da = distance(a), db = distance(b);
        if (da >= 0)
            out.push_back(a);
        if ((da < 0) != (db < 0)) {
            float t = da / (da - db);
            out.push_back(
                {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
        }
    }
    return out;
}

/// The rows the outline `points` (window pixels) spans on the vertical line at `x`.
std::optional<RowSpan> spanAt(const std::vector<Vec2>& points, float x) {
    float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
    for (std::size_t i = 0; i < points.size(); ++i) {
        Vec2 a = points[i], b = points[(i + 1) % points.size()];
        if ((a.x - x) * (b.x - x) > 0 || a.x == b.x)
            continue;
        float y = a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y);
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    }
    if (lo > hi)
        return std::nullopt;
    return RowSpan{lo, hi};
}

/// The rows `quad` covers across the whole width of the viewport.
std::optional<RowSpan> coveredRows(const Mat4& viewProjection, const Quad& quad,
                                   std::array<int, 4> viewport) {
    std::vector<ClipPoint> polygon;
    for (Vec3 corner : quad)
        polygon.push_back(toClip(viewProjection, corner));
    polygon = clipped(polygon, [](const ClipPoint& p) { return p.z + p.w; });
    polygon = clipped(polygon, [](const ClipPoint& p) { return p.w - p.z; });
    if (polygon.size() < 3)
        return std::nullopt;
    const auto [vx, vy, vw, vh] = viewport;
    std::vector<Vec2> points;
    points.reserve(polygon.size());
    for (const ClipPoint& p : polygon)
        points.push_back({static_cast<float>(vx) + (p.x / p.w * 0.5f + 0.5f) * static_cast<float>(vw),
                          static_cast<float>(vy) + (p.y / p.w * 0.5f + 0.5f) * static_cast<float>(vh)});
    // A convex outline that spans a row at both edges spans it all the way across.
    auto left = spanAt(points, static_cast<float>(vx));
    auto right = spanAt(points, static_cast<float>(vx + vw));
    if (!left || !right)
        return std::nullopt;
    RowSpan both{std::max(left->from, right->from) + kEdgeMargin,
                 std::min(left->to, right->to) - kEdgeMargin};
    if (both.empty())
        return std::nullopt;
    return both;
}

} // namespace

RowSpan skyRows(const Mat4& viewProjection, const std::vector<Quad>& covers, std::array<int, 4> viewport) {
    RowSpan sky{static_cast<float>(viewport[1]), static_cast<float>(viewport[1] + viewport[3])};
    std::vector<RowSpan> bands;
    for (const Quad& quad : covers)
        if (auto band = coveredRows(viewProjection, quad, viewport))
            bands.push_back(*band);
    // Bands that overlap or touch a covered edge eat into the sky from that edge.
    std::sort(bands.begin(), bands.end(), [](RowSpan a, RowSpan b) { return a.from < b.from; });
    for (RowSpan band : bands)
        if (band.from <= sky.from)
            sky.from = std::max(sky.from, band.to);
    std::sort(bands.begin(), bands.end(), [](RowSpan a, RowSpan b) { return a.to > b.to; });
    for (RowSpan band : bands)
        if (band.to >= sky.to)
            sky.to = std::min(sky.to, band.from);
    return sky;
}

} // namespace engine::window
