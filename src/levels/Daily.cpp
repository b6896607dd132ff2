/*
 * Converts dates to day numbers and back, makes the day's candidate levels, searches them for one
 * that can be parked, and measures levels on the ground plane. DailySearch::step takes the
 * candidates in order, drops those that fail routeClear, and drives the rest through the proof it
 * was given, keeping its place between calls. routeClear and measure both turn objects into
 * four-cornered outlines and take distances between them; the first counts everything solid, the
 * second only what costs a hit.
 */
#include "levels/Daily.h"
#include "levels/Ramp.h"

#include "levels/layouts/Maker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace levels {

using layouts::along;

// --- Dates (the civil calendar, as days from 1970) ---------------------------------------------

std::int64_t dayNumber(Date d) {
    // The year is counted from March, which puts the leap day at its end; January and February
    // belong to the year before.
    const std::int64_t y = d.year - (d.month <= 2);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // With March as month 0, (153 * m + 2) / 5 gives the days before month m: 31 for April, 61 for
    // May.
    const std::int64_t doy = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years or 146097 days, and 719468 moves the zero to 1970-01-01: that date gives
    // era 4 and day 135080 in it, and 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

Date dateOfDay(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Leap days are taken out before dividing by 365, or the last days of an era would count as a
    // further year.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (month <= 2)), month, day};
}

std::optional<Date> parseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    // A character that is no digit gives -1, which the range check below refuses for year, month
    // and day alike.
    auto digits = [&](std::size_t from, std::size_t n) {
        int v = 0;
        for (std::size_t i = from; i < from + n; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return -1;
            v = v * 10 + (text[i] - '0');
        }
        return v;
    };
    const Date d{digits(0, 4), digits(5, 2), digits(8, 2)};
    if (d.year < 1970 || d.month < 1 || d.month > 12 || d.day < 1)
        return std::nullopt;
    // dayNumber lets a day run on past the end of its month, so 2027-02-29 comes back as 1 March
    // and differs. This needs no table of month lengths.
    const Date back = dateOfDay(dayNumber(d));
    if (back.year != d.year || back.month != d.month || back.day != d.day)
        return std::nullopt; // 31 April and the like
    return d;
}

std::string dateText(Date d) {
    char out[16];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d", d.year, d.month, d.day);
    return out;
}

int weekday(Date d) {
    // 1970-01-01 was a Thursday.
    return static_cast<int>(((dayNumber(d) % 7) + 7 + 3) % 7);
}

Date today() {
    return dateOfDay(static_cast<std::int64_t>(std::time(nullptr)) / 86400);
}

Level dailyCandidate(Date date, int attempt) {
    const int dayOfWeek = weekday(date);
    // Monday easiest; the seed is the day, so every build makes the same level.
    const std::uint64_t seed =
        static_cast<std::uint64_t>(dayNumber(date)) * 7919u + 1 + static_cast<std::uint64_t>(attempt);
    Level l = generate(Theme::CarPark, 2 + dayOfWeek, seed);
    l.world = "daily";
    l.number = 0;
    // The id leaves the attempt out, so a day's stars do not depend on which attempt was proven.
    l.id = std::string("daily:") + dateText(date);
    static const char* const kDays[] = {"MONDAY", "TUESDAY",  "WEDNESDAY", "THURSDAY",
                                        "FRIDAY", "SATURDAY", "SUNDAY"};
    l.name = std::string(kDays[dayOfWeek]) + " " + dateText(date);
    l.lesson = "Today's bay: the same for every player";
    return l;
}

std::optional<int> DailySearch::step(int frames) {
    while (attempt_ < kDailyTries && frames > 0) {
        if (!run_) {
            const Level l = dailyCandidate(date_, attempt_);
            // Without a proof, or with a blocked route, the attempt is passed over at no cost in
            // frames.
            if (!start_ || !routeClear(l)) {
                ++attempt_;
                continue;
            }
            run_ = start_(l);
        }
        const int before = run_->frames();
        const std::optional<bool> parked = run_->advance(frames);
        // Frames left over go to the next attempt: of 600, a run that fails after 200 leaves 400.
        // At least one is charged, so a run that reports no progress cannot hold the loop for
        // ever.
        frames -= std::max(1, run_->frames() - before);
        if (!parked)
            continue;
        if (*parked)
            return attempt_;
        // Added before the run is dropped, since framesDriven reads the frames of a live run from
        // the run itself.
        driven_ += run_->frames();
        run_.reset();
        ++attempt_;
    }
    if (attempt_ == kDailyTries)
        return kDailyTries;
    return std::nullopt;
}

// --- Measuring ---------------------------------------------------------------------------------

namespace {

using Quad = std::array<Vec2, 4>;

// The corners go round the outline in order; `inside` and the edge loops below rely on that. At
// yaw 0 size.y lies along +z, at yaw 90 along +x.
Quad box(Vec2 centre, float yaw, Vec2 size) {
    const float r = yaw * engine::kDegToRad, c = std::cos(r), s = std::sin(r);
    const Vec2 x{c * size.x * 0.5f, -s * size.x * 0.5f}, z{s * size.y * 0.5f, c * size.y * 0.5f};
    return {centre - x - z, centre + x - z, centre + x + z, centre - x + z};
}

float segmentPoint(Vec2 a, Vec2 b, Vec2 p) {
    const Vec2 ab = b - a, ap = p - a;
    // Clamping keeps the nearest point on the segment, and the small floor avoids dividing by zero
    // when both ends are the same point.
    const float t =
        std::clamp((ap.x * ab.x + ap.y * ab.y) / std::max(1e-6f, ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
    const Vec2 q = a + ab * t;
    return std::hypot(p.x - q.x, p.y - q.y);
}

// A point is inside a convex outline when it lies on the same side of all four edges; comparing
// with the first edge's sign makes the winding direction irrelevant.
bool inside(const Quad& q, Vec2 p) {
    bool sign = false;
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec2 a = q[i], b = q[(i + 1) % 4];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (i == 0)
            sign = cross > 0;
        else if ((cross > 0) != sign)
            return false;
    }
    return true;
}

float distance(const Quad& a, const Quad& b) {
    for (Vec2 p : a)
        if (inside(b, p))
            return 0;
    for (Vec2 p : b)
        if (inside(a, p))
            return 0;
    // Between two boxes that stand apart, the shortest gap ends at a corner of one of them, so
    // corners against edges, both ways round, find it.
    float best = 1e9f;
    for (std::size_t i = 0; i < 4; ++i)
        for (Vec2 p : b)
            best = std::min(best, segmentPoint(a[i], a[(i + 1) % 4], p));
    for (std::size_t i = 0; i < 4; ++i)
        for (Vec2 p : a)
            best = std::min(best, segmentPoint(b[i], b[(i + 1) % 4], p));
    return best;
}

// The outline on the ground of an object that costs a hit, if it is one.
std::optional<Quad> footprint(const Object& o) {
    // A cone row gives nothing here because it is many outlines; routeClear and measure lay out
    // its cones themselves.
    switch (o.kind) {
    case Kind::Car:
        return box(o.at, o.yaw, {2, 4.4f});
    case Kind::TakenBay:
        return box(along(o.at, o.yaw, 0.5f), o.yaw, {2, 4.4f});
    case Kind::Cone:
        return box(o.at, 0, {0.5f, 0.5f});
    case Kind::Pillar:
        return box(o.at, o.yaw, o.size);
    case Kind::Barrier:
        return box(o.at, o.yaw, {2.4f, 0.5f});
    case Kind::Bin:
        return box(o.at, 0, {0.8f, 0.8f});
    case Kind::Container:
        return box(o.at, o.yaw, o.size);
    default:
        return std::nullopt;
    }
}

// The outline of anything solid on the ground, free to touch or not.
std::optional<Quad> solid(const Object& o) {
    switch (o.kind) {
    case Kind::Wall:
    case Kind::Kerb:
    case Kind::Building:
        return box(o.at, o.yaw, o.size);
    default:
        return footprint(o);
    }
}

float side(Vec2 p, Vec2 r, Vec2 s) {
    // The sign tells on which side of the line from p to r the point s lies; segmentQuad compares
    // signs to find crossings.
    return (r.x - p.x) * (s.y - p.y) - (r.y - p.y) * (s.x - p.x);
}

float segmentQuad(Vec2 a, Vec2 b, const Quad& q) {
    if (inside(q, a) || inside(q, b))
        return 0;
    float best = 1e9f;
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec2 c = q[i], d = q[(i + 1) % 4];
        // The segment passes through the outline.
        if ((side(a, b, c) > 0) != (side(a, b, d) > 0) && (side(c, d, a) > 0) != (side(c, d, b) > 0))
            return 0;
        best = std::min({best, segmentPoint(a, b, c), segmentPoint(c, d, a), segmentPoint(c, d, b)});
    }
    return best;
}

} // namespace

bool routeClear(const Level& l, float clearance) {
    std::vector<Quad> solids;
    for (const Object& o : l.objects) {
        if (o.kind == Kind::ConeRow) {
            const Vec2 d = o.to - o.at;
            // The length is cut to whole gaps and the cones spread evenly over it: 10 m at a
            // spacing of 3 gives 3 gaps, so 4 cones 3.33 m apart. A row shorter than its spacing
            // has n = 0 and is a single cone at `at`.
            const int n = static_cast<int>(std::hypot(d.x, d.y) / o.spacing);
            for (int i = 0; i <= n; ++i)
                solids.push_back(box(o.at + d * (n ? static_cast<float>(i) / static_cast<float>(n) : 0.0f), 0,
                                     {0.5f, 0.5f}));
        } else if (o.kind == Kind::Ramp) {
            // Driven over, between its walls.
            for (const RampWall& w : rampWalls(o.at, o.yaw, o.size))
                solids.push_back(box(w.centre, o.yaw, w.size));
        } else if (auto q = solid(o)) {
            solids.push_back(*q);
        }
    }
    Vec2 from = l.start;
    // Stops before the last leg. Writing `i + 1 <` keeps an empty route from wrapping the unsigned
    // size; with no point or one there is nothing to check and the route counts as clear.
    for (std::size_t i = 0; i + 1 < l.route.size(); ++i) {
        // The route is the path of the vehicle's middle, so half its width is added: 1.3 m for the
        // own car at the default clearance, 1.55 m for the truck.
        for (const Quad& q : solids)
            if (segmentQuad(from, l.route[i].at, q) < vehicleSize(l.vehicle).x * 0.5f + clearance)
                return false;
        from = l.route[i].at;
    }
    return true;
}

Difficulty measure(const Level& l) {
    Difficulty out;
    const Quad parked = box(l.bay.at, l.bay.yaw, vehicleSize(l.vehicle));
    // Stays at 99 when nothing in the level costs a hit; `hardness` treats room beyond 4 m alike.
    out.room = 99;
    for (const Object& o : l.objects) {
        if (o.kind == Kind::ConeRow) {
            const Vec2 d = o.to - o.at;
            const int n = static_cast<int>(std::hypot(d.x, d.y) / o.spacing);
            for (int i = 0; i <= n; ++i)
                out.room = std::min(
                    out.room,
                    distance(parked,
                             box(o.at + d * (n ? static_cast<float>(i) / static_cast<float>(n) : 0.0f), 0,
                                 {0.5f, 0.5f})));
        } else if (auto q = footprint(o)) {
            out.room = std::min(out.room, distance(parked, *q));
        }
    }
    // The turning: heading changes between legs, a reverse leg counted by the way it points.
    Vec2 from = l.start;
    float heading = l.startYaw;
    // The start counts as driving forward, so a route that begins in reverse has a change at its
    // first leg.
    float lastKmh = 1;
    for (const RoutePoint& p : l.route) {
        const Vec2 d = p.at - from;
        // So short a leg has no dependable heading. `from` stays where it is, and the next leg is
        // measured from there.
        if (std::hypot(d.x, d.y) < 0.5f)
            continue;
        float h = std::atan2(d.x, d.y) * engine::kRadToDeg;
        if (p.kmh < 0)
            h += 180;
        // Wraps the change to the shorter way round: from 170 to -170 degrees gives 200 - 180 =
        // 20, not 340.
        float turn = std::fmod(h - heading + 540.0f, 360.0f) - 180;
        out.turning += std::abs(turn);
        if ((p.kmh < 0) != (lastKmh < 0))
            ++out.reverses;
        heading = h;
        lastKmh = p.kmh;
        from = p.at;
    }
    // Until here `reverses` counts changes of direction. Forward, back, forward is 2 changes and
    // ending in reverse is 1; both come to one reverse leg, and 3 changes to two.
    out.reverses = (out.reverses + 1) / 2;
    return out;
}

} // namespace levels
