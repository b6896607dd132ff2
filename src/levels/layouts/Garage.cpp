#include "levels/layouts/Maker.h"

#include "levels/Ramp.h"

#include <array>

namespace levels::layouts {

namespace {

constexpr Vec2 kPillar{0.7f, 0.7f};

// Which way the aisle lies from the bay: the side a car comes in from.
float aisleSide(const Bay& b) {
    return b.entry == Bay::Entry::Front ? 1.0f : -1.0f;
}

bool bayAt(const Maker& m, float x) {
    if (std::abs(x - m.l.bay.at.x) < 0.1f)
        return true;
    return std::any_of(m.l.objects.begin(), m.l.objects.end(), [&](const Object& o) {
        return o.kind == Kind::TakenBay && std::abs(o.at.x - x) < 0.1f &&
               std::abs(o.at.y - m.l.bay.at.y) < 0.1f;
    });
}

/// Two pillars at the corners of the bay's mouth, `out` metres beyond its side lines.
void mouthPillars(Maker& m, float out) {
    const Bay& b = m.l.bay;
    for (float side : {-1.0f, 1.0f})
        m.add(Kind::Pillar, {b.at.x + side * (b.width * 0.5f + out), b.at.y + aisleSide(b) * 4.6f}, 0,
              kPillar);
}

/// A pillar on every line between two bays of the row, `depth` metres from the bay's middle
/// towards the aisle (negative: towards the back).
void betweenPillars(Maker& m, float depth) {
    const Bay& b = m.l.bay;
    for (int k = -4; k < 4; ++k) {
        const float x = b.at.x + (static_cast<float>(k) + 0.5f) * b.width;
        if (bayAt(m, x - b.width * 0.5f) && bayAt(m, x + b.width * 0.5f))
            m.add(Kind::Pillar, {x, b.at.y + aisleSide(b) * depth}, 0, kPillar);
    }
}

/// A row of pillars across the garage at `z` (from the bay), `spacing` apart, each kept `clear`
/// metres off the route.
void pillarRow(Maker& m, float z, float spacing, float clear) {
    const Bay& b = m.l.bay;
    for (float x = -36; x <= 36; x += spacing) {
        const Vec2 p{b.at.x + x, b.at.y + aisleSide(b) * z};
        if (m.distanceToRoute(p) > clear && std::hypot(p.x - m.l.start.x, p.y - m.l.start.y) > clear)
            m.add(Kind::Pillar, p, 0, {0.8f, 0.8f});
    }
}

/// The ramp down from the floor above: the car starts on its landing, nose to the slope and room
/// behind for the camera, and the way in goes on from a metre past its foot.
void rampAtStart(Maker& m) {
    constexpr float kLength = 20;
    const Vec2 foot = along(m.l.start, m.l.startYaw, -1);
    m.l.start = along(foot, m.l.startYaw, -(kLength * kRampSlopeShare + 2.7f));
    m.add(Kind::Ramp, along(foot, m.l.startYaw, -kLength * 0.5f), m.l.startYaw + 180, {5.5f, kLength});
}

/// Down the aisle and a quarter turn forward into a bay beside it.
void turnIn(Maker& m, float width) {
    const float bz = 22 + m.between(0, 10), bx = m.between(-4, 4);
    m.l.start = {bx - 26, bz - 11};
    m.l.startYaw = 90;
    m.l.bay = {{bx, bz}, 0, width, 8, Bay::Entry::Back};
    bayRow(m, {bx, bz}, width, 0, 5.5f);
    m.add(Kind::Wall, {bx, bz - 23}, 0, {60, 1});
    // Straight before the mouth: the pillars stand at its corners.
    m.go({bx - 16, bz - 11}, 12);
    m.go({bx - 8, bz - 11}, 8);
    m.go({bx - 3, bz - 9.5f}, 6);
    m.go({bx - 0.5f, bz - 6.5f}, 5);
    m.go({bx, bz - 4}, 5);
    m.go({bx, bz + 2}, 4);
}

/// The wall behind the bay brought up close: the last metre of the reverse counts.
void wallBehind(Maker& m) {
    const Bay& b = m.l.bay;
    m.add(Kind::Wall, {b.at.x, b.at.y - aisleSide(b) * 4.5f}, 0, {b.width * 9, 1});
}

/// Two lamps on the row's back line, `apart` metres either side of the bay: their light falls on it.
void lamps(Maker& m, float apart) {
    const Bay& b = m.l.bay;
    for (float side : {-1.0f, 1.0f})
        m.add(Kind::Lamp, {b.at.x + side * apart, b.at.y - aisleSide(b) * 5.5f});
}

/// The ground reaches far enough behind the start that its outer wall stands clear of the chase
/// camera, which would otherwise have to come in close over the car's boot.
void roomBehindStart(Maker& m) {
    constexpr float kRoom = 8.5f; // the camera's 6.5 m behind, its margin and the wall inside the edge
    const Vec2 behind = along(m.l.start, m.l.startYaw, -kRoom);
    const Vec2 c = m.l.groundCentre, half = m.l.groundSize * 0.5f;
    const float x0 = std::min(c.x - half.x, behind.x), x1 = std::max(c.x + half.x, behind.x);
    const float z0 = std::min(c.y - half.y, behind.y), z1 = std::max(c.y + half.y, behind.y);
    m.l.groundCentre = {(x0 + x1) * 0.5f, (z0 + z1) * 0.5f};
    m.l.groundSize = {x1 - x0, z1 - z0};
}

/// The garage's outer walls, storey-high on the ground's edge: no open sky at eye level.
void enclose(Maker& m) {
    // Just inside the edge, standing on the lot's own low walls.
    const Vec2 c = m.l.groundCentre, s = m.l.groundSize - Vec2{1.2f, 1.2f};
    for (float side : {-0.5f, 0.5f}) {
        m.add(Kind::Building, {c.x, c.y + side * s.y}, 0, {s.x, 1});
        m.add(Kind::Building, {c.x + side * s.x, c.y}, 0, {1, s.y});
    }
    for (auto it = m.l.objects.end() - 4; it != m.l.objects.end(); ++it)
        it->height = 3.2f;
}

// Twelve garages, each with one new thing to learn, narrower as they go.
constexpr std::array<void (*)(Maker&), 12> kGarages = {{
    [](Maker& m) { // pillars by the bays
        forwardBay(m, 5.5f);
        mouthPillars(m, 1.2f);
        lamps(m, 12);
    },
    [](Maker& m) { // pillars between the bays
        forwardBay(m, 5.4f);
        betweenPillars(m, 4.9f);
        lamps(m, 11);
    },
    [](Maker& m) { // down the ramp to the floor
        forwardBay(m, 5.3f);
        rampAtStart(m);
        mouthPillars(m, 0.6f);
        lamps(m, 10);
    },
    [](Maker& m) { // a quarter turn off the aisle
        turnIn(m, 5.3f);
        mouthPillars(m, 0.5f);
        pillarRow(m, 16, 8, 4);
        lamps(m, 13);
    },
    [](Maker& m) { // the first reverse, pillars at the mouth
        reverseBay(m, 5.2f);
        mouthPillars(m, 0.5f);
        lamps(m, 12);
    },
    [](Maker& m) { // round a row of pillars down the aisle
        reverseBay(m, 5.1f);
        pillarRow(m, 13, 6, 3.6f);
        mouthPillars(m, 0.4f);
        lamps(m, 14);
    },
    [](Maker& m) { // a bay against the back wall
        reverseBay(m, 5.1f);
        wallBehind(m);
        betweenPillars(m, -4.2f);
        lamps(m, 10);
    },
    [](Maker& m) { // reversing between pillars in the dark
        reverseBay(m, 5.0f);
        betweenPillars(m, 3.4f);
        lamps(m, 16);
    },
    [](Maker& m) { // pillars at the mouth and between every bay
        reverseBay(m, 4.9f);
        betweenPillars(m, 3.4f);
        mouthPillars(m, 0.3f);
        lamps(m, 12);
    },
    [](Maker& m) { // down the ramp to the basement
        reverseBay(m, 4.9f);
        rampAtStart(m);
        betweenPillars(m, -3.2f);
        mouthPillars(m, 0.3f);
        lamps(m, 11);
    },
    [](Maker& m) { // low light, down an aisle lined with pillars on both sides
        reverseBay(m, 4.8f);
        pillarRow(m, 12, 5, 3.4f);
        pillarRow(m, 6.5f, 5, 2.4f);
        betweenPillars(m, 3.2f);
        lamps(m, 20);
    },
    [](Maker& m) { // all of it: ramp, rows, pillars at the mouth, the wall behind
        reverseBay(m, 4.7f);
        rampAtStart(m);
        pillarRow(m, 13, 5, 3.4f);
        betweenPillars(m, 3.1f);
        mouthPillars(m, 0.25f);
        wallBehind(m);
        lamps(m, 10);
    },
}};

} // namespace

void garage(Maker& m) {
    kGarages[static_cast<std::size_t>(m.d)](m);
    m.l.surface = Surface::Concrete;
    // Daylight comes in through the open sides of the upper floors; the lower ones are dark.
    m.l.lighting = m.d >= 6 ? Lighting::Night : Lighting::Dusk;
    m.fitGround(6);
    roomBehindStart(m);
    enclose(m);
}

} // namespace levels::layouts
