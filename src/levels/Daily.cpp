#include "levels/Daily.h"

#include "platform/engine/Random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace levels {

// --- Dates (the civil calendar, as days from 1970) ---------------------------------------------

std::int64_t dayNumber(Date d) {
    const std::int64_t y = d.year - (d.month <= 2);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

Date dateOfDay(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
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

// --- The generator -----------------------------------------------------------------------------

namespace {

Vec2 along(Vec2 at, float yaw, float forward) {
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
        flip(l.groundCentre);
    }
};

// A row of bays across +z with the target at column 0 of it, taken bays beside it as the
// difficulty asks and a wall behind. `facing` is the parked cars' heading.
void bayRow(Maker& m, Vec2 target, float width, float facing, float behind) {
    const int left = 1 + m.below(3), right = 1 + m.below(3);
    for (int c = -left; c <= right; ++c) {
        if (c == 0)
            continue;
        // Easy levels leave a free bay beside the target now and then.
        if (m.d < 3 && (c == -1 || c == 1) && m.below(3) == 0)
            continue;
        m.add(Kind::TakenBay, {target.x + static_cast<float>(c) * width, target.y}, facing);
    }
    m.add(Kind::Wall, {target.x + static_cast<float>(right - left) * width * 0.5f, target.y + behind}, 0,
          {static_cast<float>(left + right + 3) * width, 1});
}

// Forward into a bay straight ahead, from the start at the origin facing +z.
void forwardBay(Maker& m, float width) {
    const float bz = 26 + m.between(0, 14);
    const float bx = width * static_cast<float>(m.below(5) - 2) + m.between(-1, 1);
    m.l.start = {0, -15};
    m.l.bay = {{bx, bz}, 0, width, 8, Bay::Entry::Back};
    bayRow(m, {bx, bz}, width, 0, 5.5f);
    m.go({0, -5}, 14);
    m.go({bx * 0.5f, bz - 17}, 12);
    m.go({bx, bz - 10}, 9);
    m.go({bx, bz - 4}, 6);
    m.go({bx, bz + 2}, 5);
}

// In along the aisle, a turn away from the bay and back into it.
void reverseBay(Maker& m, float width) {
    const float bz = 20 + m.between(0, 10), bx = m.between(-4, 4);
    m.l.start = {bx - 24, bz + 9};
    m.l.startYaw = 90;
    m.l.bay = {{bx, bz}, 0, width, 8, Bay::Entry::Front};
    bayRow(m, {bx, bz}, width, 180, -5.5f);
    m.add(Kind::Wall, {bx, bz + 22}, 0, {60, 1});
    m.go({bx - 14, bz + 9}, 12);
    m.go({bx - 8, bz + 9}, 9);
    m.go({bx - 3.5f, bz + 11}, 7);
    m.go({bx - 0.8f, bz + 14}, 6);
    m.go({bx, bz + 17}, 5);
    m.go({bx, bz + 9}, -5);
    m.go({bx, bz - 1.5f}, -4);
}

void carPark(Maker& m) {
    const float width = 5.6f - 0.08f * static_cast<float>(m.d);
    if (m.d >= 6 && (m.d % 2 == 0 || m.below(2)))
        reverseBay(m, width);
    else
        forwardBay(m, width);
    for (int i = 0; i < m.d / 2 + 1; ++i)
        m.coneBeside(4.5f - 0.12f * static_cast<float>(m.d));
    if (m.d >= 4)
        m.add(Kind::Bin, {m.l.start.x - 6, m.l.start.y + 8});
    m.l.surface = Surface::Asphalt;
    m.fitGround(9);
}

void street(Maker& m) {
    const float gap = 12.5f - 0.3f * static_cast<float>(m.d);
    const float gz = 30 + m.between(0, 20);
    constexpr float kKerb = 4, kLane = 1.2f, kParked = 5.3f;
    m.l.start = {kLane, -15};
    m.l.bay = {{kParked, gz}, 0, 2.8f, gap - 0.8f, Bay::Entry::Left};
    // The cars at the kerb, a gap between two of them.
    for (float z = gz - gap * 0.5f - 2.3f; z > -10; z -= 5.8f + m.between(0, 1.2f))
        m.add(Kind::Car, {kParked, z}, 0);
    for (float z = gz + gap * 0.5f + 2.3f; z < gz + 30; z += 5.8f + m.between(0, 1.2f))
        m.add(Kind::Car, {kParked, z}, 0);
    m.add(Kind::Kerb, {kKerb + 3.5f, (gz - 20) * 0.5f + 10}, 0, {0.4f, gz + 50});
    // Trees along the pavement; the intro camera circling the bay sees between them.
    for (float z = -10; z < gz + 25; z += 9)
        m.add(Kind::Tree, {10, z});
    // Harder streets: cars on the far side too, and walkers on the pavement.
    if (m.d >= 4)
        for (float z = 5; z < gz + 25; z += 7 + m.between(0, 6))
            m.add(Kind::Car, {-6.5f, z}, 180);
    if (m.d >= 7)
        m.add(Kind::Walker, {9, gz - 15}, 0);
    if (m.d >= 7)
        m.l.objects.back().to = {9, gz + 15};
    m.go({kLane, -5}, 14);
    m.go({kLane, gz - gap * 0.5f - 9}, 10);
    m.go({2.2f, gz - gap * 0.5f - 3}, 6);
    m.go({4.4f, gz - 1}, 5);
    m.go({kParked, gz + 1.5f}, 4);
    m.l.surface = Surface::Asphalt;
    m.fitGround(7);
}

void angles(Maker& m) {
    const float a = 30 + 3.5f * static_cast<float>(m.d);
    const float width = 5.2f - 0.05f * static_cast<float>(m.d);
    const Vec2 entry{3, 24 + m.between(0, 16)};
    const Vec2 centre = along(entry, a, 4);
    m.l.start = {0, -15};
    m.l.bay = {centre, a, width, 8, Bay::Entry::Back};
    const float step = width / std::sin(a * engine::kDegToRad);
    const int before = 1 + m.below(3), after = 1 + m.below(3);
    for (int c = -before; c <= after; ++c)
        if (c != 0)
            m.add(Kind::TakenBay, {centre.x, centre.y + static_cast<float>(c) * step}, a);
    m.add(Kind::Wall, {centre.x + 7, centre.y}, 0, {1, static_cast<float>(before + after + 3) * step});
    const Vec2 far = along(centre, a, -15), near = along(centre, a, -8);
    m.go({0, -5}, 14);
    m.go({std::max(-8.0f, far.x), far.y - 6}, 10);
    m.go({std::max(-8.0f, far.x), far.y}, 8);
    m.go(near, 6);
    m.go(along(centre, a, 1), 5);
    m.row({-11, entry.y - 25}, {-11, entry.y + 10}, 5 - 0.2f * static_cast<float>(m.d));
    for (int i = 0; i < m.d / 3; ++i)
        m.coneBeside(4);
    m.fitGround(8);
}

void garage(Maker& m) {
    const float width = 5.3f - 0.07f * static_cast<float>(m.d);
    if (m.d >= 5 && m.d % 2 == 1)
        reverseBay(m, width);
    else
        forwardBay(m, width);
    // Pillars at the bays' corners on the aisle side, and down the aisle.
    const Bay& b = m.l.bay;
    const float aisle = b.entry == Bay::Entry::Back ? -4.6f : 4.6f;
    for (float side : {-0.5f, 0.5f})
        m.add(Kind::Pillar,
              {b.at.x + side * b.width + side * 0.9f * static_cast<float>(m.d < 4), b.at.y + aisle}, 0,
              {0.7f, 0.7f});
    for (int i = 0; i < 3; ++i) {
        const float z = b.at.y + aisle * (3 + 2.5f * static_cast<float>(i));
        if (m.distanceToRoute({b.at.x + 11, z}) > 3.5f)
            m.add(Kind::Pillar, {b.at.x + 11, z}, 0, {0.8f, 0.8f});
        if (m.distanceToRoute({b.at.x - 11, z}) > 3.5f)
            m.add(Kind::Pillar, {b.at.x - 11, z}, 0, {0.8f, 0.8f});
    }
    const Vec2 rampAt{m.l.start.x + (m.l.startYaw == 0 ? 9.0f : 0.0f),
                      m.l.start.y - (m.l.startYaw == 0 ? 0.0f : 7.0f)};
    m.add(Kind::Ramp, rampAt, m.l.startYaw, {5, 10});
    m.l.surface = Surface::Concrete;
    m.l.lighting = m.d >= 6 ? Lighting::Night : Lighting::Dusk;
    for (int i = 0; i < 2; ++i)
        m.add(Kind::Lamp, {b.at.x + (i ? 12.0f : -12.0f), b.at.y});
    m.fitGround(6);
}

void harbour(Maker& m) {
    const float lane = 10 - 0.3f * static_cast<float>(m.d);
    const float length = 50 + 3 * static_cast<float>(m.d);
    const float jog = m.between(4, 7) * (m.d >= 5 ? 1.0f : 0.5f);
    m.l.start = {0, -15};
    // The quay runs north with the water on its east; containers stand on its west.
    const float edge = lane * 0.5f + 1.5f;
    m.add(Kind::Water, {edge + jog + 12, length * 0.5f}, 0, {22, length + 50});
    m.add(Kind::Kerb, {edge + jog + 0.6f, length * 0.5f}, 0, {0.4f, length + 50});
    for (float z = -5; z < length - 14; z += 12)
        m.add(Kind::Building, {-edge - 2 + (z > length * 0.4f + 8 ? jog : 0.0f), z}, 0, {4, 10});
    for (auto& o : m.l.objects)
        if (o.kind == Kind::Building)
            o.height = 2.6f;
    const Vec2 bay{jog + edge - 3.2f, length};
    m.l.bay = {bay, 0, 5.4f - 0.06f * static_cast<float>(m.d), 8.5f, Bay::Entry::Back};
    m.add(Kind::Car, {bay.x - m.l.bay.width, bay.y + 0.5f}, 0);
    m.add(Kind::Wall, {bay.x, bay.y + 6}, 0, {30, 1});
    m.go({0, -5}, 14);
    m.go({0, length * 0.4f - 4}, 12);
    m.go({jog, length * 0.4f + 8}, 10);
    m.go({bay.x, bay.y - 14}, 8);
    m.go({bay.x, bay.y - 5}, 6);
    m.go({bay.x, bay.y + 1}, 5);
    for (int i = 0; i < m.d / 3; ++i)
        m.coneBeside(3.5f);
    m.fitGround(9);
    m.l.walls = true;
}

constexpr std::array<const char*, 5> kWorldOf = {"carpark", "street", "angles", "garage", "harbour"};

} // namespace

Level generate(Theme theme, int difficulty, std::uint64_t seed) {
    Maker m(difficulty, seed);
    switch (theme) {
    case Theme::CarPark:
        carPark(m);
        break;
    case Theme::Street:
        street(m);
        break;
    case Theme::Angles:
        angles(m);
        break;
    case Theme::Garage:
        garage(m);
        break;
    case Theme::Harbour:
        harbour(m);
        break;
    }
    if (m.below(2))
        m.mirror();
    m.l.world = kWorldOf[static_cast<std::size_t>(theme)];
    m.l.number = m.d + 1;
    m.l.id = m.l.world + ":" + std::to_string(m.l.number);
    m.l.margin = std::floor(measure(m.l).room * 10) / 10;
    return std::move(m.l);
}

Level dailyLevel(Date date) {
    const int dayOfWeek = weekday(date);
    // Monday easiest; the seed is the day, so every build makes the same level.
    const std::uint64_t first = static_cast<std::uint64_t>(dayNumber(date)) * 7919u + 1;
    Level l = generate(Theme::CarPark, 2 + dayOfWeek, first);
    for (std::uint64_t next = first + 1; !routeClear(l) && next < first + 64; ++next)
        l = generate(Theme::CarPark, 2 + dayOfWeek, next);
    l.world = "daily";
    l.number = 0;
    l.id = std::string("daily:") + dateText(date);
    static const char* const kDays[] = {"MONDAY", "TUESDAY",  "WEDNESDAY", "THURSDAY",
                                        "FRIDAY", "SATURDAY", "SUNDAY"};
    l.name = std::string(kDays[dayOfWeek]) + " " + dateText(date);
    l.lesson = "Today's bay: the same for every player";
    return l;
}

// --- Measuring ---------------------------------------------------------------------------------

namespace {

using Quad = std::array<Vec2, 4>;

Quad box(Vec2 centre, float yaw, Vec2 size) {
    const float r = yaw * engine::kDegToRad, c = std::cos(r), s = std::sin(r);
    const Vec2 x{c * size.x * 0.5f, -s * size.x * 0.5f}, z{s * size.y * 0.5f, c * size.y * 0.5f};
    return {centre - x - z, centre + x - z, centre + x + z, centre - x + z};
}

float segmentPoint(Vec2 a, Vec2 b, Vec2 p) {
    const Vec2 ab = b - a, ap = p - a;
    const float t =
        std::clamp((ap.x * ab.x + ap.y * ab.y) / std::max(1e-6f, ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
    const Vec2 q = a + ab * t;
    return std::hypot(p.x - q.x, p.y - q.y);
}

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
            const int n = static_cast<int>(std::hypot(d.x, d.y) / o.spacing);
            for (int i = 0; i <= n; ++i)
                solids.push_back(box(o.at + d * (n ? static_cast<float>(i) / static_cast<float>(n) : 0.0f), 0,
                                     {0.5f, 0.5f}));
        } else if (auto q = solid(o)) {
            solids.push_back(*q);
        }
    }
    Vec2 from = l.start;
    for (std::size_t i = 0; i + 1 < l.route.size(); ++i) {
        for (const Quad& q : solids)
            if (segmentQuad(from, l.route[i].at, q) < 1 + clearance)
                return false;
        from = l.route[i].at;
    }
    return true;
}

Difficulty measure(const Level& l) {
    Difficulty out;
    const Quad parked = box(l.bay.at, l.bay.yaw, {2, 4.4f});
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
    float lastKmh = 1;
    for (const RoutePoint& p : l.route) {
        const Vec2 d = p.at - from;
        if (std::hypot(d.x, d.y) < 0.5f)
            continue;
        float h = std::atan2(d.x, d.y) * engine::kRadToDeg;
        if (p.kmh < 0)
            h += 180;
        float turn = std::fmod(h - heading + 540.0f, 360.0f) - 180;
        out.turning += std::abs(turn);
        if ((p.kmh < 0) != (lastKmh < 0))
            ++out.reverses;
        heading = h;
        lastKmh = p.kmh;
        from = p.at;
    }
    out.reverses = (out.reverses + 1) / 2;
    return out;
}

} // namespace levels
