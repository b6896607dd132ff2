#include "levels/layouts/Maker.h"

#include <array>

namespace levels::layouts {

namespace {

// What a row of angled bays has besides its bays.
enum Feature : unsigned {
    kReverse = 1,     ///< the bays lean the other way: pass the bay and back into it
    kHerringbone = 2, ///< a row across the aisle leaning the other way
    kCorner = 4,      ///< the way in comes round a corner of cones
    kAisleCones = 8,  ///< cones along the aisle's far side
    kBins = 16,       ///< bins at the row's mouths
    kFullRow = 32,    ///< three taken bays each side of the target
    kConesOnTheWay = 64,
};

struct Plan {
    const char* name;
    const char* lesson;
    float angle; ///< degrees between the bays and the aisle
    unsigned features;
};
constexpr std::array<Plan, 12> kPlans = {{
    {"SHALLOW ANGLE", "Follow the lines into a shallow angled bay", 30, 0},
    {"ON THE SLANT", "Swing wide enough to meet the slant", 38, kAisleCones},
    {"STEEPER", "A steeper bay: turn in later and harder", 46, kBins | kFullRow},
    {"HERRINGBONE", "Bays lean both ways across the aisle", 50, kHerringbone},
    {"CLOSE ROW", "A full row of steep bays", 62, kFullRow | kAisleCones},
    {"KNIFE EDGE", "The steepest bays, close on both sides", 75, kHerringbone | kFullRow | kConesOnTheWay},
    {"ROUND THE CORNER", "Come round the corner, then into the bay", 58, kCorner},
    {"SHARP TURN", "Round the corner into a steep bay", 72, kCorner | kBins},
    {"BACK INTO THE ANGLE", "Pass the bay and reverse into it", 45, kReverse},
    {"BOTH WAYS", "Reverse in with bays across the aisle", 50, kReverse | kHerringbone | kBins},
    {"THE HOOK", "Round the corner, past the bay, and back in", 55, kReverse | kCorner | kFullRow},
    {"ANGLE MASTER", "Reverse into a steep bay in a busy row", 60,
     kReverse | kFullRow | kAisleCones | kConesOnTheWay},
}};

} // namespace

void angles(Maker& m) {
    const Plan& p = kPlans[static_cast<std::size_t>(m.d)];
    const auto has = [&](unsigned f) { return (p.features & f) != 0; };
    m.l.name = p.name;
    m.l.lesson = p.lesson;
    const float a = p.angle;
    const float width = 5.2f - 0.05f * static_cast<float>(m.d);
    const float mouthZ = 26 + m.between(0, 10);
    // A forward bay leans up the aisle (its car facing +x and +z); a reverse bay leans down it,
    // its car backed in facing out, up the aisle.
    const float yaw = has(kReverse) ? -a : a;
    const float into = has(kReverse) ? -1.0f : 1.0f; // from the mouth into the bay, along the car
    const Vec2 mouth{3, mouthZ};
    const Vec2 centre = along(mouth, yaw, 4 * into);
    m.l.bay = {centre, yaw, width, 8, has(kReverse) ? Bay::Entry::Front : Bay::Entry::Back};
    const float r = a * engine::kDegToRad;
    const float step = width / std::sin(r);
    const int before = has(kFullRow) ? 3 : 1 + m.below(2), after = has(kFullRow) ? 3 : 1 + m.below(2);
    for (int c = -before; c <= after; ++c)
        if (c != 0)
            m.add(Kind::TakenBay, {centre.x, centre.y + static_cast<float>(c) * step}, m.l.bay.yaw);
    m.add(Kind::Wall, {centre.x + 7, centre.y}, 0, {1, static_cast<float>(before + after + 3) * step});
    if (has(kBins))
        for (int c : {-before - 1, after + 1})
            m.add(Kind::Bin, {mouth.x + 1, mouth.y + static_cast<float>(c) * step});
    if (has(kHerringbone)) {
        // The row across the aisle leans the other way.
        const float across = -16;
        for (int c = -2; c <= 2; ++c)
            m.add(Kind::TakenBay, {across - (centre.x - mouth.x), centre.y + static_cast<float>(c) * step},
                  -m.l.bay.yaw);
    }

    // The way in.
    if (has(kCorner)) {
        m.l.start = {-26, -6};
        m.l.startYaw = 90;
        m.go({-14, -6}, 12);
        m.go({-6, -4}, 8);
        m.go({-1.5f, 2}, 8);
        m.row({-22, 0}, {-8, 0}, 3);
    } else {
        m.l.start = {0, -15};
        m.go({0, -5}, 14);
    }
    if (has(kReverse)) {
        // Up the aisle past the bay, lined up with it, then straight back in.
        const Vec2 out = along(centre, m.l.bay.yaw, 9), beyond = along(out, m.l.bay.yaw, 5);
        m.go({-1, out.y - 10}, 9);
        m.go({1, out.y - 4}, 6);
        m.go(out, 5);
        m.go(beyond, 4);
        m.go(out, -4);
        m.go(along(centre, m.l.bay.yaw, -1.5f), -3);
    } else {
        const Vec2 far = along(centre, a, -15), near = along(centre, a, -8);
        m.go({std::max(-8.0f, far.x), far.y - 6}, 10);
        m.go({std::max(-8.0f, far.x), far.y}, 8);
        m.go(near, 6);
        m.go(along(centre, a, 1), 5);
    }
    if (has(kAisleCones))
        m.row({-11, mouthZ - 18}, {-11, mouthZ + 12}, 4.5f);
    if (has(kConesOnTheWay))
        for (int i = 0; i < 3; ++i)
            m.coneBeside(4);
    m.l.surface = Surface::Asphalt;
    m.fitGround(8);
}

} // namespace levels::layouts
