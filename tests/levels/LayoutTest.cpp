// The level files as a set: no two are near-copies, and each world gets harder as it goes.
//
// Layout distance. Each level is seen from its bay: every object (a cone row as its cones, a
// walker by the middle of its walk, a traffic lane by its middle, trees left out as scenery) is
// a kind at a place in the bay's frame, with a size for walls and the like; the start is one
// more of them. Two objects match when they are of one kind, within 1.5 m and of a size within
// 1.5 m; the distance counts the objects of either level left without a match, plus 4 when the
// routes differ (a different number of reverse legs, or the way in, sampled along its length,
// more than 3 m apart on average). A level mirrored left to right is the same layout. Two
// levels are near-copies when the distance is under a quarter of their objects together (and
// under 4 at the least), so moving a cone (2) or two never makes a new level.
//
// Harder within a world: `hardness` of each level is not below the hardest before it in its
// world by more than a point (plateaus and a small dip allowed, say for a walker the measure
// does not see), and the world's last level is harder than its first.
#include "levels/Catalogue.h"
#include "levels/Hardness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

using levels::Kind;
using levels::Level;
using levels::Vec2;

struct Piece {
    int kind; // a Kind, or one past the kinds for a lane, two past for the start
    Vec2 at;
    float size = 0;
};

struct Layout {
    std::vector<Piece> pieces;
    std::vector<Vec2> route; // sampled evenly along the way in
    int reverses = 0;
};

constexpr int kLane = static_cast<int>(Kind::Walker) + 1, kStart = kLane + 1;

Layout layoutOf(const Level& l, bool mirrored) {
    const float r = -l.bay.yaw * engine::kDegToRad, c = std::cos(r), s = std::sin(r);
    auto frame = [&](Vec2 p) {
        const Vec2 d = p - l.bay.at;
        const Vec2 q{c * d.x + s * d.y, -s * d.x + c * d.y};
        return mirrored ? Vec2{-q.x, q.y} : q;
    };
    Layout out;
    for (const levels::Object& o : l.objects) {
        if (o.kind == Kind::Tree)
            continue;
        if (o.kind == Kind::ConeRow) {
            const Vec2 d = o.to - o.at;
            const int n = static_cast<int>(std::hypot(d.x, d.y) / o.spacing);
            for (int i = 0; i <= n; ++i)
                out.pieces.push_back(
                    {static_cast<int>(Kind::Cone),
                     frame(o.at + d * (n ? static_cast<float>(i) / static_cast<float>(n) : 0.0f))});
        } else {
            const Vec2 walk = o.to - o.at;
            out.pieces.push_back({static_cast<int>(o.kind), frame(o.at + walk * 0.5f),
                                  std::max(o.size.x, o.size.y) + std::hypot(walk.x, walk.y)});
        }
    }
    for (const auto& lane : l.lanes)
        if (!lane.empty())
            out.pieces.push_back({kLane, frame((lane.front() + lane.back()) * 0.5f), 0});
    out.pieces.push_back({kStart, frame(l.start), 0});

    std::vector<Vec2> way{frame(l.start)};
    float length = 0, last = 1;
    for (const levels::RoutePoint& p : l.route) {
        const Vec2 d = frame(p.at) - way.back();
        length += std::hypot(d.x, d.y);
        way.push_back(frame(p.at));
        if ((p.kmh < 0) != (last < 0))
            ++out.reverses;
        last = p.kmh;
    }
    constexpr int kSamples = 24;
    std::size_t leg = 1;
    float walked = 0;
    for (int i = 0; i < kSamples && way.size() > 1; ++i) {
        const float want = length * static_cast<float>(i) / (kSamples - 1);
        for (;;) {
            const Vec2 d = way[leg] - way[leg - 1];
            const float len = std::hypot(d.x, d.y);
            if (walked + len >= want || leg + 1 == way.size()) {
                const float t = len > 0 ? std::clamp((want - walked) / len, 0.0f, 1.0f) : 0;
                out.route.push_back(way[leg - 1] + d * t);
                break;
            }
            walked += len;
            ++leg;
        }
    }
    return out;
}

int unmatched(const std::vector<Piece>& a, const std::vector<Piece>& b) {
    std::vector<bool> taken(b.size());
    int left = 0;
    for (const Piece& p : a) {
        std::size_t best = b.size();
        float bestGap = 1.5f;
        for (std::size_t i = 0; i < b.size(); ++i) {
            const float gap = std::hypot(p.at.x - b[i].at.x, p.at.y - b[i].at.y);
            if (!taken[i] && b[i].kind == p.kind && gap <= bestGap && std::abs(p.size - b[i].size) <= 1.5f)
                best = i, bestGap = gap;
        }
        if (best == b.size())
            ++left;
        else
            taken[best] = true;
    }
    return left + static_cast<int>(std::count(taken.begin(), taken.end(), false));
}

bool routesDiffer(const Layout& a, const Layout& b) {
    if (a.reverses != b.reverses || a.route.size() != b.route.size())
        return true;
    float sum = 0;
    for (std::size_t i = 0; i < a.route.size(); ++i)
        sum += std::hypot(a.route[i].x - b.route[i].x, a.route[i].y - b.route[i].y);
    return sum / static_cast<float>(std::max<std::size_t>(1, a.route.size())) > 3;
}

int distance(const Level& a, const Level& b) {
    const Layout la = layoutOf(a, false);
    int best = 1 << 30;
    for (bool mirrored : {false, true}) {
        const Layout lb = layoutOf(b, mirrored);
        best = std::min(best, unmatched(la.pieces, lb.pieces) + (routesDiffer(la, lb) ? 4 : 0));
    }
    return best;
}

bool nearCopies(const Level& a, const Level& b) {
    const std::size_t pieces = layoutOf(a, false).pieces.size() + layoutOf(b, false).pieces.size();
    return static_cast<float>(distance(a, b)) < std::max(4.0f, 0.25f * static_cast<float>(pieces));
}

const levels::Catalogue& files() {
    static const levels::Catalogue c = levels::loadCatalogue(levels::levelDirectory());
    return c;
}

TEST(Layouts, NoTwoLevelFilesAreNearCopies) {
    const auto& all = files().levels;
    ASSERT_FALSE(all.empty());
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            EXPECT_FALSE(nearCopies(all[i], all[j]))
                << all[i].id << " and " << all[j].id << " are near-copies (distance "
                << distance(all[i], all[j]) << ")";
}

TEST(Layouts, AMovedConeOrAMirrorIsANearCopyAndANewRowIsNot) {
    const Level& base = *files().find("carpark:1");
    Level moved = base;
    levels::Object cone;
    cone.kind = Kind::Cone;
    cone.at = cone.to = base.bay.at + Vec2{-6, -12};
    moved.objects.push_back(cone);
    Level other = moved;
    other.objects.back().at = other.objects.back().to = base.bay.at + Vec2{7, -14};
    EXPECT_TRUE(nearCopies(moved, other)) << distance(moved, other);

    Level mirrored = base;
    for (Vec2* p : {&mirrored.start, &mirrored.bay.at})
        p->x = -p->x;
    for (levels::Object& o : mirrored.objects)
        o.at.x = -o.at.x, o.to.x = -o.to.x, o.yaw = -o.yaw;
    for (levels::RoutePoint& p : mirrored.route)
        p.at.x = -p.at.x;
    mirrored.bay.yaw = -mirrored.bay.yaw;
    EXPECT_EQ(distance(base, mirrored), 0);

    // The same bay with a row of cars across the aisle and a new way in is a level of its own.
    Level rebuilt = base;
    for (int i = -3; i <= 3; ++i) {
        levels::Object car;
        car.kind = Kind::TakenBay;
        car.at = car.to = base.bay.at + Vec2{static_cast<float>(i) * 5.5f, -16};
        car.yaw = 180;
        rebuilt.objects.push_back(car);
    }
    rebuilt.route.insert(rebuilt.route.begin(), {base.bay.at + Vec2{-14, -6}, 10});
    EXPECT_FALSE(nearCopies(base, rebuilt)) << distance(base, rebuilt);
}

TEST(Layouts, EachWorldGetsHarderAsItGoes) {
    std::map<std::string, std::vector<const Level*>> worlds;
    for (const Level& l : files().levels)
        worlds[l.world].push_back(&l);
    for (const auto& [world, list] : worlds) {
        ASSERT_GE(list.size(), 2u) << world;
        float hardest = -1e9f;
        std::string trail;
        for (const Level* l : list) {
            const float h = levels::hardness(levels::measure(*l));
            trail += " " + l->id + "=" + std::to_string(h).substr(0, 4);
            EXPECT_GE(h, hardest - 1) << l->id << " is easier than a level before it:" << trail;
            hardest = std::max(hardest, h);
        }
        EXPECT_GT(levels::hardness(levels::measure(*list.back())),
                  levels::hardness(levels::measure(*list.front())))
            << world << ":" << trail;
    }
}

} // namespace
