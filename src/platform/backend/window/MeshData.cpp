/*
 * Generates the triangle lists of the unit shapes. `buildMesh` picks a generator, which computes
 * corner points and hands them to a MeshBuilder. The builder turns each triangle outward, gives it
 * its flat normal and appends three vertices, so generators may pass corners in either winding as
 * long as the outward hint is right. Round shapes share `revolve`, which sweeps a profile about
 * the y axis.
 */
#include "platform/backend/window/MeshData.h"

#include <cmath>

namespace engine::window {

namespace {

// Collects vertices for one mesh; no vertex is shared between triangles, because each carries its
// face's normal.
class MeshBuilder {
public:
    /// Adds a triangle, turned so that its face normal points along `outward`.
    void triangle(Vec3 a, Vec3 b, Vec3 c, Vec2 ua, Vec2 ub, Vec2 uc, Vec3 outward) {
        Vec3 n = Vec3::cross(b - a, c - a);
        // Drops triangles with almost no area, whose normal could not be normalised. `revolve`
        // relies on this at the poles, where a ring shrinks to a point and one of the two
        // triangles of a cell collapses.
        if (n.length() < 1e-6f)
            return;
        // Swapping two corners reverses the winding. Their texture coordinates must move with
        // them, and the normal is negated to match the new order.
        if (Vec3::dot(n, outward) < 0) {
            std::swap(b, c);
            std::swap(ub, uc);
            n = -n;
        }
        n = n.normalized();
        vertices.push_back({a, n, ua});
        vertices.push_back({b, n, ub});
        vertices.push_back({c, n, uc});
    }
    /// A convex solid's triangle: outward is away from the centre.
    void solid(Vec3 a, Vec3 b, Vec3 c, Vec2 ua, Vec2 ub, Vec2 uc) {
        // The centroid serves as the outward direction, which holds just for convex shapes with
        // the origin inside.
        triangle(a, b, c, ua, ub, uc, (a + b + c) / 3.0f);
    }
    // Corners must follow one another round the face, as the split runs along the diagonal from
    // `a` to `c`.
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
        triangle(a, b, c, {0, 0}, {1, 0}, {1, 1}, outward);
        triangle(a, c, d, {0, 0}, {1, 1}, {0, 1}, outward);
    }
    std::vector<MeshVertex> vertices;
};

void box(MeshBuilder& m) {
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-0.5f, 0.5f}) {
            // Corners of the face in order around it, in the other two axes.
            auto corner = [&](float u, float v) {
                float p[3];
                // The other two axes follow cyclically: for axis 1, `u` goes to z and `v` to x.
                // With u = v = 0 the result is the face's centre, which doubles as its outward
                // direction.
                p[axis] = side;
                p[(axis + 1) % 3] = u;
                p[(axis + 2) % 3] = v;
                return Vec3{p[0], p[1], p[2]};
            };
            Vec3 out = corner(0, 0);
            m.quad(corner(-0.5f, -0.5f), corner(0.5f, -0.5f), corner(0.5f, 0.5f), corner(-0.5f, 0.5f), out);
        }
}

// Edges are computed from whole cell indices, so neighbouring cells get identical coordinates and
// leave no cracks. With `across` 4, cell 1 spans u 0.25 to 0.5 and x -0.25 to 0. Keep the cell
// count well below a million: at that size a cell's cross product reaches the 1e-6 limit in
// `triangle`.
void planeGrid(MeshBuilder& m, int across, int along) {
    auto at = [](int i, int cells) { return static_cast<float>(i) / static_cast<float>(cells); };
    for (int x = 0; x < across; ++x)
        for (int z = 0; z < along; ++z) {
            float u0 = at(x, across), u1 = at(x + 1, across), v0 = at(z, along), v1 = at(z + 1, along);
            Vec3 a{u0 - 0.5f, 0, v0 - 0.5f}, b{u1 - 0.5f, 0, v0 - 0.5f}, c{u1 - 0.5f, 0, v1 - 0.5f},
                d{u0 - 0.5f, 0, v1 - 0.5f};
            m.triangle(a, b, c, {u0, v0}, {u1, v0}, {u1, v1}, Vec3::up());
            m.triangle(a, c, d, {u0, v0}, {u1, v1}, {u0, v1}, Vec3::up());
        }
}

/// A solid of revolution about y: `profile(t)` gives (radius, height) for t from 0 (bottom) to 1.
template <class F> void revolve(MeshBuilder& m, int segments, int rings, F profile) {
    auto point = [&](int s, int r) {
        float angle = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        Vec2 p = profile(static_cast<float>(r) / static_cast<float>(rings));
        return Vec3{p.x * std::cos(angle), p.y, p.x * std::sin(angle)};
    };
    // The last segment ends at u = 1 rather than wrapping to 0, so the texture does not run
    // backwards across the seam.
    auto uv = [&](int s, int r) {
        return Vec2{static_cast<float>(s) / static_cast<float>(segments),
                    static_cast<float>(r) / static_cast<float>(rings)};
    };
    for (int s = 0; s < segments; ++s)
        for (int r = 0; r < rings; ++r) {
            Vec3 a = point(s, r), b = point(s + 1, r), c = point(s + 1, r + 1), d = point(s, r + 1);
            m.solid(a, b, c, uv(s, r), uv(s + 1, r), uv(s + 1, r + 1));
            m.solid(a, c, d, uv(s, r), uv(s + 1, r + 1), uv(s, r + 1));
        }
}

// The wall is a single ring of constant radius; each end is a fan round its centre. The fans use
// the same angles as `revolve`, so rims and wall meet. Cap coordinates are the disc's own x and z
// moved by 0.5, which cuts a circle out of the texture.
void cylinder(MeshBuilder& m, bool coarse) {
    const int segments = coarse ? 10 : 20;
    revolve(m, segments, 1, [](float t) { return Vec2{0.5f, t - 0.5f}; });
    for (float y : {-0.5f, 0.5f})
        for (int s = 0; s < segments; ++s) {
            float a0 = 2 * kPi * static_cast<float>(s) / segments,
                  a1 = 2 * kPi * static_cast<float>(s + 1) / segments;
            Vec3 p0{0.5f * std::cos(a0), y, 0.5f * std::sin(a0)},
                p1{0.5f * std::cos(a1), y, 0.5f * std::sin(a1)};
            m.triangle({0, y, 0}, p0, p1, {0.5f, 0.5f}, {0.5f + p0.x, 0.5f + p0.z},
                       {0.5f + p1.x, 0.5f + p1.z}, Vec3{0, y, 0});
        }
}

void sphere(MeshBuilder& m, bool coarse) {
    // Steps are even in angle, not in height: t = 0 gives radius 0 at y -0.5, t = 0.5 gives radius
    // 0.5 at y 0, and t = 1 closes at the top.
    revolve(m, coarse ? 8 : 16, coarse ? 6 : 10, [](float t) {
        float polar = kPi * t;
        return Vec2{0.5f * std::sin(polar), -0.5f * std::cos(polar)};
    });
}

void capsule(MeshBuilder& m, bool coarse) {
    // Caps take a quarter of the height each, so the shape fills its unit box.
    revolve(m, coarse ? 8 : 16, coarse ? 5 : 10, [](float t) {
        // The profile's pieces join at t 0.4 and 0.6, at heights -0.25 and 0.25. Ring counts of 5
        // and 10 both put a ring exactly there; a count that is no multiple of five would cut
        // across the joints.
        if (t <= 0.4f) {
            float polar = kPi * 0.5f * t / 0.4f;
            return Vec2{0.5f * std::sin(polar), -0.25f - 0.25f * std::cos(polar)};
        }
        if (t >= 0.6f) {
            float polar = kPi * 0.5f * (1 - t) / 0.4f;
            return Vec2{0.5f * std::sin(polar), 0.25f + 0.25f * std::cos(polar)};
        }
        return Vec2{0.5f, (t - 0.5f) * 2.5f};
    });
}

void wedge(MeshBuilder& m) {
    // A ramp rising from the front edge (z -0.5, floor) to the back edge (z 0.5, top).
    Vec3 fl{-0.5f, -0.5f, -0.5f}, fr{0.5f, -0.5f, -0.5f}, bl{-0.5f, -0.5f, 0.5f}, br{0.5f, -0.5f, 0.5f};
    Vec3 tl{-0.5f, 0.5f, 0.5f}, tr{0.5f, 0.5f, 0.5f};
    // The centroid of the triangular cross-section. The origin will not do as the inner point: the
    // slope passes through it, so it could not tell the slope's two sides apart.
    Vec3 centre{0, -1.0f / 6, 1.0f / 6};
    auto out = [&](Vec3 a, Vec3 b, Vec3 c) { return (a + b + c) / 3.0f - centre; };
    m.quad(fl, fr, br, bl, out(fl, fr, br));
    m.quad(bl, br, tr, tl, out(bl, br, tr));
    m.quad(fl, fr, tr, tl, out(fl, fr, tr));
    m.triangle(fl, bl, tl, {0, 0}, {1, 0}, {1, 1}, {-1, 0, 0});
    m.triangle(fr, br, tr, {0, 0}, {1, 0}, {1, 1}, {1, 0, 0});
}

} // namespace

std::vector<MeshVertex> buildMesh(MeshShape shape, MeshDetail detail) {
    MeshBuilder m;
    const bool coarse = detail == MeshDetail::Coarse;
    switch (shape) {
    case MeshShape::Box:
        box(m);
        break;
    case MeshShape::Plane:
        planeGrid(m, 1, 1);
        break;
    case MeshShape::Cylinder:
        cylinder(m, coarse);
        break;
    case MeshShape::Sphere:
        sphere(m, coarse);
        break;
    case MeshShape::Capsule:
        capsule(m, coarse);
        break;
    case MeshShape::Wedge:
        wedge(m);
        break;
    }
    // A member of a local is not moved implicitly on return, so without std::move the whole list
    // would be copied.
    return std::move(m.vertices);
}

// Gives an empty list when either count is zero or less.
std::vector<MeshVertex> buildPlaneGrid(int across, int along) {
    MeshBuilder m;
    planeGrid(m, across, along);
    return std::move(m.vertices);
}

} // namespace engine::window
