#pragma once
// What the generator's layouts share: the maker that holds a level as it is laid out, and the
// bay rows several worlds use. One file per world lays out its levels.

#include "levels/Level.h"
#include "platform/engine/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace levels::layouts {

inline Vec2 along(Vec2 at, float yaw, float forward) {
    const float r = yaw * engine::kDegToRad;
    return {at.x + std::sin(r) * forward, at.y + std::cos(r) * forward};
}

// A level made in a frame of its own, mirrored left to right at the end when the seed says so.
class Maker {
public:
    Maker(int difficulty, std::uint64_t seed) : d(std::clamp(difficulty, 0, 11)), rnd(seed) {}

    int d;
    engine::Random rnd;
    Level l;

    float between(float a, float b) { return rnd.range(a, b); }
    int below(int n) { return rnd.range(0, n); }
    int paint() { return below(5); }

    void add(Kind k, Vec2 at, float yaw = 0, Vec2 size = {1, 1}) {
        Object o;
        o.kind = k;
        o.at = o.to = at;
        o.yaw = yaw;
        o.size = size;
        o.paint = paint();
        l.objects.push_back(o);
    }
    void row(Vec2 a, Vec2 b, float spacing) {
        add(Kind::ConeRow, a);
        l.objects.back().to = b;
        l.objects.back().spacing = spacing;
    }
    void go(Vec2 at, float kmh) { l.route.push_back({at, kmh}); }
    /// A cone beside the route, at least `clear` metres from every leg.
    void coneBeside(float clear) {
        for (int tries = 0; tries < 20; ++tries) {
            const std::size_t leg = static_cast<std::size_t>(below(static_cast<int>(l.route.size()) - 1));
            const Vec2 a = l.route[leg].at, b = l.route[leg + 1].at;
            const float t = between(0.2f, 0.8f);
            const Vec2 p = a + (b - a) * t;
            const Vec2 dir = b - a;
            const float len = std::hypot(dir.x, dir.y);
            if (len < 1)
                continue;
            const float side = below(2) ? 1.0f : -1.0f;
            const Vec2 c{p.x - dir.y / len * clear * side, p.y + dir.x / len * clear * side};
            if (distanceToRoute(c) >= clear - 0.01f && std::hypot(c.x - l.bay.at.x, c.y - l.bay.at.y) > 6) {
                add(Kind::Cone, c);
                return;
            }
        }
    }
    float distanceToRoute(Vec2 p) const {
        float best = 1e9f;
        Vec2 from = l.start;
        for (const RoutePoint& r : l.route) {
            const Vec2 ab = r.at - from, ap = p - from;
            const float len2 = std::max(1e-6f, ab.x * ab.x + ab.y * ab.y);
            const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f);
            const Vec2 q = from + ab * t;
            best = std::min(best, std::hypot(p.x - q.x, p.y - q.y));
            from = r.at;
        }
        return best;
    }
    /// The ground: everything in it and `pad` metres round.
    void fitGround(float pad) {
        float x0 = l.start.x, x1 = l.start.x, z0 = l.start.y, z1 = l.start.y;
        auto take = [&](Vec2 p) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), z0 = std::min(z0, p.y), z1 = std::max(z1, p.y);
        };
        take(l.bay.at);
        for (const Object& o : l.objects) {
            take(o.at);
            take(o.to);
        }
        for (const RoutePoint& r : l.route)
            take(r.at);
        for (const auto& lane : l.lanes)
            for (Vec2 p : lane)
                take(p);
        l.groundCentre = {(x0 + x1) * 0.5f, (z0 + z1) * 0.5f};
        l.groundSize = {x1 - x0 + 2 * pad, z1 - z0 + 2 * pad};
    }
    void mirror() {
        auto flip = [](Vec2& p) { p.x = -p.x; };
        flip(l.start);
        l.startYaw = -l.startYaw;
        flip(l.bay.at);
        l.bay.yaw = -l.bay.yaw;
        if (l.bay.entry == Bay::Entry::Left || l.bay.entry == Bay::Entry::Right)
            l.bay.entry = l.bay.entry == Bay::Entry::Left ? Bay::Entry::Right : Bay::Entry::Left;
        for (Object& o : l.objects) {
            flip(o.at);
            flip(o.to);
            o.yaw = -o.yaw;
        }
        for (RoutePoint& r : l.route)
            flip(r.at);
        for (auto& lane : l.lanes)
            for (Vec2& p : lane)
                flip(p);
        flip(l.groundCentre);
    }
};

/// A row of bays across +z with the target at column 0 of it, taken bays beside it as the
/// difficulty asks and a wall behind. `facing` is the parked cars' heading.
void bayRow(Maker& m, Vec2 target, float width, float facing, float behind);
/// Forward into a bay straight ahead, from the start facing +z.
void forwardBay(Maker& m, float width);
/// In along the aisle, a turn away from the bay and back into it.
void reverseBay(Maker& m, float width);

// Each world's levels, `m.d` their difficulty.
void carPark(Maker& m);
void street(Maker& m);
void angles(Maker& m);
void garage(Maker& m);
void harbour(Maker& m);

} // namespace levels::layouts
