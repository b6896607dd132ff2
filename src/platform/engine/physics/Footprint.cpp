/*
 * Projects a collider's 3D shape onto the ground plane and expresses the outline in the frame of
 * the body it moves with, in world metres, because PlanePose turns and shifts but never scales.
 * footprintOf picks a route by shape: boxes and meshes go through polygon and hullOf, spheres and
 * upright capsules become circles, and lying capsules become a rounded thin rectangle. An outline
 * too small to collide comes back empty, and PhysicsWorld then makes no fixture. Footprint::near
 * lets that world keep a fixture whose outline has hardly changed, while topOf separately measures
 * height.
 */
#include "platform/engine/physics/Footprint.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/Render.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Equals a square of 1 cm by 1 cm; for a circle the limit is a radius of about 5.6 mm.
constexpr float kMinArea = 1e-4f;      // square metres; anything thinner does not collide
constexpr float kMinCornerGap = 0.01f; // corners closer than this are one corner

// Twice the signed area of triangle o, a, b: positive when the turn is counter-clockwise, 0 when
// the points are in line or coincide.
float cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

/// Convex hull, counter-clockwise (monotone chain); empty when it has no area.
std::vector<Vec2> hullOf(std::vector<Vec2> points) {
    // The chain needs points ordered by x, then y. Sorting also makes the result independent of
    // input order, so a mirrored (negative) scale still gives counter-clockwise corners.
    std::sort(points.begin(), points.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vec2> hull(points.size() * 2);
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Popping on 0 as well as on right turns removes duplicates and points along an edge. An
        // upright box relies on this: its eight corners fall in pairs onto four points.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // The way back builds the upper side. `lower` keeps it from popping the finished lower side,
    // whose last point is where this side starts.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // The way back ends on the starting point again, so the repeated last entry is dropped.
    hull.resize(k > 1 ? k - 1 : k);
    std::vector<Vec2> merged;
    for (Vec2 p : hull)
        if (merged.empty() || distance(merged.back(), p) >= kMinCornerGap)
            merged.push_back(p);
    // The loop above compares neighbours only in list order; this closes the ring by comparing the
    // last corner with the first.
    while (merged.size() > 1 && distance(merged.front(), merged.back()) < kMinCornerGap)
        merged.pop_back();
    // Sums a fan of triangles from corner 0. The cross products are doubled areas, hence the half
    // in the test below.
    float area = 0;
    for (std::size_t i = 1; i + 1 < merged.size(); ++i)
        area += cross(merged[0], merged[i], merged[i + 1]);
    if (merged.size() < 3 || area * 0.5f < kMinArea)
        return {};
    return merged;
}

/// Eight points around a unit circle in the local x-z plane.
std::array<Vec2, 8> octagon() {
    std::array<Vec2, 8> out;
    for (int i = 0; i < 8; ++i) {
        // The half step puts corners at 22.5, 67.5 degrees and so on, so flat sides face the local
        // axes. Eight is also Box2D's default limit for polygon corners.
        float a = (static_cast<float>(i) + 0.5f) * kPi / 4;
        out[static_cast<std::size_t>(i)] = {std::cos(a), std::sin(a)};
    }
    return out;
}

Footprint polygon(const Transform& t, const PlanePose& body, const std::vector<Vec3>& localPoints) {
    std::vector<Vec2> points;
    points.reserve(localPoints.size());
    for (Vec3 p : localPoints)
        points.push_back(body.toLocal(t.transformPoint(p)));
    Footprint f;
    f.corners = hullOf(std::move(points));
    return f;
}

std::vector<Vec3> boxCorners(Vec3 centre, Vec3 size) {
    std::vector<Vec3> out;
    out.reserve(8);
    // Each bit of i picks the side on one axis: i = 5 (binary 101) gives +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        out.push_back({centre.x + size.x * ((i & 1) ? 0.5f : -0.5f),
                       centre.y + size.y * ((i & 2) ? 0.5f : -0.5f),
                       centre.z + size.z * ((i & 4) ? 0.5f : -0.5f)});
    return out;
}

/// A circle in the local x-z plane of the object, scaled by the larger ground-plane scale.
Footprint circle(const Transform& t, const PlanePose& body, Vec3 centre, float radius) {
    Vec3 s = t.lossyScale();
    Footprint f;
    f.circle = true;
    f.centre = body.toLocal(t.transformPoint(centre));
    // A circle cannot become an ellipse, so uneven scale takes the larger axis: radius 0.5 at
    // scale (2, 1, 3) gives 1.5.
    f.radius = std::abs(radius) * std::max(std::abs(s.x), std::abs(s.z));
    if (f.radius * f.radius * kPi < kMinArea)
        return {};
    return f;
}

/// A capsule lying along local x or z: its outline is a stadium, the segment between the
/// centres of its end caps grown by its radius.
Footprint stadium(const Transform& t, const PlanePose& body, const CapsuleCollider& c) {
    // Distance from the middle to a cap's centre, in local units: height 2 and radius 0.5 give 1.
    // A height below the diameter gives 0, which ends as a circle.
    float half = std::max(0.0f, c.height() * 0.5f - c.radius());
    Vec3 axis = c.direction() == 0 ? Vec3{1, 0, 0} : Vec3{0, 0, 1};
    Vec2 a = body.toLocal(t.transformPoint(c.center() - axis * half));
    Vec2 b = body.toLocal(t.transformPoint(c.center() + axis * half));
    Vec3 s = t.lossyScale();
    float radius = std::abs(c.radius()) * (c.direction() == 0 ? std::max(std::abs(s.y), std::abs(s.z))
                                                              : std::max(std::abs(s.x), std::abs(s.y)));
    float length = distance(a, b);
    // Catches capsules without a straight part and those tilted until they stand on end. It also
    // keeps `length` from being 0 in the division below.
    if (length < kMinCornerGap * 2) {
        Footprint f;
        f.circle = true;
        f.centre = (a + b) * 0.5f;
        f.radius = radius;
        return f;
    }
    // A thin rectangle around the segment; its rounding makes the caps.
    Vec2 across = Vec2{-(b.y - a.y), b.x - a.x} * (kMinCornerGap / length);
    Footprint f;
    // The rectangle is 0.02 wide and at least 0.02 long, so its area of 0.0004 or more passes
    // hullOf's minimum and its corners are not merged.
    f.corners = hullOf({a - across, b - across, b + across, a + across});
    f.rounding = radius;
    return f;
}

Footprint meshFootprint(const Transform& t, const PlanePose& body) {
    const MeshRenderer* mesh = t.gameObject().getComponent<MeshRenderer>();
    if (!mesh)
        return {};
    switch (mesh->shape) {
    case MeshShape::Cylinder:
    case MeshShape::Sphere:
    case MeshShape::Capsule: {
        std::vector<Vec3> points;
        for (Vec2 p : octagon())
            points.push_back(mesh->offset + Vec3{p.x * 0.5f, 0, p.y * 0.5f});
        return polygon(t, body, points);
    }
    case MeshShape::Plane:
    case MeshShape::Box:
    case MeshShape::Wedge:
        break;
    }
    // Plane, box and wedge all use a unit cube round the mesh offset; the transform's scale gives
    // it its real size.
    return polygon(t, body, boxCorners(mesh->offset, {1, 1, 1}));
}

} // namespace

PlanePose PlanePose::of(const Transform& transform) {
    Vec3 p = transform.position();
    Vec3 f = transform.forward();
    // Yaw is 0 facing +z and a quarter turn facing +x. The Vec2's y holds world z.
    return {{p.x, p.z}, std::atan2(f.x, f.z)};
}

Vec2 PlanePose::toLocal(Vec3 world) const {
    float dx = world.x - position.x, dz = world.z - position.y;
    float c = std::cos(yaw), s = std::sin(yaw);
    // At the origin with yaw 90 degrees, world (5, 0, 0) becomes (0, 5): five metres straight
    // ahead.
    return {c * dx - s * dz, s * dx + c * dz};
}

Vec2 PlanePose::toWorldDirection(Vec2 local) const {
    float c = std::cos(yaw), s = std::sin(yaw);
    // The inverse turn of toLocal without the shift: at yaw 90 degrees, local (0, 1) becomes world
    // +x.
    return {c * local.x + s * local.y, -s * local.x + c * local.y};
}

bool Footprint::near(const Footprint& other, float tolerance) const {
    if (circle != other.circle || corners.size() != other.corners.size() ||
        std::abs(rounding - other.rounding) > tolerance)
        return false;
    if (circle)
        return distance(centre, other.centre) <= tolerance && std::abs(radius - other.radius) <= tolerance;
    if (corners.empty())
        return true;
    // The same polygon may start at another corner.
    std::size_t n = corners.size(), shift = 0;
    // Only the first matching corner is tried as the start, so `tolerance` should stay well below
    // kMinCornerGap; PhysicsWorld passes 1e-4 and 1e-3. With a shift of 1 and four corners, corner
    // 3 is compared with the other's corner 0.
    while (shift < n && distance(corners[0], other.corners[shift]) > tolerance)
        ++shift;
    if (shift == n)
        return false;
    for (std::size_t i = 1; i < n; ++i)
        if (distance(corners[i], other.corners[(i + shift) % n]) > tolerance)
            return false;
    return true;
}

// PhysicsWorld skips this call while its ShapeKey is unchanged, so any further collider field read
// here must also go into fieldsOf there, or a change to it leaves the old fixture in place.
Footprint footprintOf(const Collider& collider, const PlanePose& body) {
    const Transform& t = collider.transform();
    switch (collider.shape()) {
    case ColliderShape::Box:
        return polygon(t, body,
                       boxCorners(collider.center(), static_cast<const BoxCollider&>(collider).size()));
    case ColliderShape::Sphere:
        return circle(t, body, collider.center(), static_cast<const SphereCollider&>(collider).radius());
    case ColliderShape::Capsule: {
        auto& capsule = static_cast<const CapsuleCollider&>(collider);
        if (capsule.direction() == 1)
            return circle(t, body, collider.center(), capsule.radius());
        return stadium(t, body, capsule);
    }
    case ColliderShape::Mesh:
        return meshFootprint(t, body);
    }
    return {};
}

float topOf(const Collider& collider) {
    const Transform& t = collider.transform();
    // The unit size stands for a mesh, whose case below replaces only the centre; without a
    // renderer the collider's own centre is kept.
    Vec3 centre = collider.center(), size{1, 1, 1};
    switch (collider.shape()) {
    case ColliderShape::Box:
        size = static_cast<const BoxCollider&>(collider).size();
        break;
    case ColliderShape::Sphere: {
        const float d = 2 * static_cast<const SphereCollider&>(collider).radius();
        size = {d, d, d};
        break;
    }
    case ColliderShape::Capsule: {
        auto& c = static_cast<const CapsuleCollider&>(collider);
        // A capsule is never shorter than its diameter: radius 0.5 with height 0.5 still counts as
        // 1 high.
        const float d = 2 * c.radius(), h = std::max(d, c.height());
        size = c.direction() == 0 ? Vec3{h, d, d} : c.direction() == 1 ? Vec3{d, h, d} : Vec3{d, d, h};
        break;
    }
    case ColliderShape::Mesh:
        if (const auto* mesh = t.gameObject().getComponent<MeshRenderer>())
            centre = mesh->offset;
        break;
    }
    // Starts below every height, since a top may lie under 0. All eight corners are transformed
    // because a tilt can make any of them the highest.
    float top = -std::numeric_limits<float>::infinity();
    for (Vec3 corner : boxCorners(centre, size))
        top = std::max(top, t.transformPoint(corner).y);
    return top;
}

} // namespace engine
