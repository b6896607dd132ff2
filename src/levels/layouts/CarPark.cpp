#include "levels/layouts/Maker.h"

#include <array>

namespace levels::layouts {

namespace {

// Cones the way in weaves between, on the straight from the start to the bay's row.
void slalom(Maker& m, float fromZ, float toZ) {
    const float step = (toZ - fromZ) / 3;
    for (int i = 0; i < 3; ++i) {
        const float z = fromZ + step * static_cast<float>(i), side = i % 2 ? -1.0f : 1.0f;
        m.add(Kind::Cone, {-2.6f * side, z});
        m.l.route.insert(m.l.route.end() - 4, {{1.6f * side, z}, 11});
    }
}

// Into a bay on the left from the aisle, the cars across the aisle facing it.
void acrossTheAisle(Maker& m, float width) {
    const float bz = 24 + m.between(0, 8), bx = m.between(-3, 3);
    m.l.start = {bx - 26, bz - 9.5f};
    m.l.startYaw = 90;
    m.l.bay = {{bx, bz}, 0, width, 8, Bay::Entry::Back};
    bayRow(m, {bx, bz}, width, 0, 5.5f);
    for (int c = -4; c <= 1; ++c)
        m.add(Kind::TakenBay, {bx + static_cast<float>(c) * width, bz - 19.5f}, 180);
    m.add(Kind::Wall, {bx, bz - 25}, 0, {9 * width, 1});
    m.go({bx - 16, bz - 9.5f}, 12);
    m.go({bx - 8, bz - 9.5f}, 8);
    m.go({bx - 3, bz - 8}, 6);
    m.go({bx - 0.4f, bz - 4}, 5);
    m.go({bx, bz + 2}, 5);
}

// A column of parked cars each side of the way to the bay's row.
void twoRows(Maker& m, float width) {
    for (float z = -6; z < m.l.bay.at.y - 21; z += width)
        for (float x : {-9.5f, 9.5f})
            m.add(Kind::TakenBay, {x, z}, x > 0 ? 90 : -90);
}

// A walker crossing the lot along its far side, clear of every leg.
void walker(Maker& m, Vec2 from, Vec2 to) {
    m.add(Kind::Walker, from);
    m.l.objects.back().to = to;
}

struct Plan {
    const char* name;
    const char* lesson;
};
constexpr std::array<Plan, 12> kPlans = {{
    {"FIRST LINES", "Drive straight into a free bay"},
    {"DOWN THE LANE", "Drive down the lane between two rows to your bay"},
    {"SIDE BY SIDE", "Keep to the middle between two cars"},
    {"ACROSS THE AISLE", "Turn out of the aisle into a bay"},
    {"BUSY LOT", "Turn in with a walker about and bins by the bays"},
    {"CONES ON THE WAY", "Weave through the cones, then line up"},
    {"BACK IT IN", "Pass the bay, stop and reverse into it"},
    {"END OF THE ROW", "Reverse into the end bay beside the wall"},
    {"SHOPPING DAY", "Reverse in between bins and shoppers"},
    {"TIGHT REVERSE", "Reverse into a narrow bay between cones"},
    {"LAST SPACE", "Reverse into the last bay of a full row"},
    {"MASTER OF THE LOT", "Everything at once: narrow, full, busy"},
}};

} // namespace

void carPark(Maker& m) {
    const float width = 5.6f - 0.08f * static_cast<float>(m.d);
    m.l.name = kPlans[static_cast<std::size_t>(m.d)].name;
    m.l.lesson = kPlans[static_cast<std::size_t>(m.d)].lesson;
    switch (m.d) {
    case 0: // one bay on open ground, a wall behind and cones at its mouth
        m.l.start = {0, -15};
        m.l.bay = {{0, 24}, 0, width, 8, Bay::Entry::Back};
        m.add(Kind::Wall, {0, 29.5f}, 0, {4 * width, 1});
        for (float side : {-1.0f, 1.0f})
            m.add(Kind::Cone, {side * (width * 0.5f + 2), 20});
        m.go({0, -5}, 14);
        m.go({0, 14}, 10);
        m.go({0, 26}, 6);
        break;
    case 1:
        forwardBay(m, width);
        twoRows(m, width);
        break;
    case 2: // a car each side
        forwardBay(m, width);
        m.l.objects.clear();
        for (int c : {-1, 1})
            m.add(Kind::TakenBay, {m.l.bay.at.x + static_cast<float>(c) * width, m.l.bay.at.y}, 0);
        m.add(Kind::Wall, {m.l.bay.at.x, m.l.bay.at.y + 5.5f}, 0, {4 * width, 1});
        m.coneBeside(4.5f);
        m.coneBeside(4.5f);
        break;
    case 3:
        acrossTheAisle(m, width);
        break;
    case 4: // the far row full too, bins by the bays and a walker behind them
        acrossTheAisle(m, width);
        for (int c : {-6, -5, 2, 3})
            m.add(Kind::TakenBay, {m.l.bay.at.x + static_cast<float>(c) * width, m.l.bay.at.y - 19.5f}, 180);
        walker(m, {m.l.bay.at.x - 20, m.l.bay.at.y - 23}, {m.l.bay.at.x + 20, m.l.bay.at.y - 23});
        for (int c : {2, -3})
            m.add(Kind::Bin, {m.l.bay.at.x + (static_cast<float>(c) + 0.5f) * width, m.l.bay.at.y - 4.6f});
        break;
    case 5:
        forwardBay(m, width);
        slalom(m, 2, m.l.bay.at.y - 20);
        break;
    case 6:
        reverseBay(m, width);
        break;
    case 7: // the bay at the row's end, the wall beside it
        reverseBay(m, width);
        std::erase_if(m.l.objects,
                      [&](const Object& o) { return o.kind == Kind::TakenBay && o.at.x > m.l.bay.at.x; });
        m.add(Kind::Wall, {m.l.bay.at.x + width * 0.5f + 1.2f, m.l.bay.at.y}, 0, {1, 10});
        break;
    case 8: // the shop across the aisle, its trolley shelter by the row and shoppers behind
        reverseBay(m, width);
        std::erase_if(m.l.objects,
                      [&](const Object& o) { return o.kind == Kind::Wall && o.at.y > m.l.bay.at.y; });
        m.add(Kind::Building, {m.l.bay.at.x, m.l.bay.at.y + 26}, 0, {48, 8});
        m.l.objects.back().height = 6;
        walker(m, {m.l.bay.at.x - 22, m.l.bay.at.y - 7.5f}, {m.l.bay.at.x + 22, m.l.bay.at.y - 7.5f});
        for (int c : {-3, -1, 2})
            m.add(Kind::Bin, {m.l.bay.at.x + static_cast<float>(c) * width, m.l.bay.at.y + 5.2f});
        for (float x : {-14.0f, -11.0f})
            m.add(Kind::Barrier, {m.l.bay.at.x + x, m.l.bay.at.y + 19}, 90);
        break;
    case 9:
        reverseBay(m, width);
        for (int i = 0; i < 4; ++i)
            m.coneBeside(3.6f);
        break;
    case 10: // a full row both sides, cones along the aisle's far side
        reverseBay(m, width);
        std::erase_if(m.l.objects, [](const Object& o) { return o.kind == Kind::TakenBay; });
        for (int c = -4; c <= 4; ++c)
            if (c != 0)
                m.add(Kind::TakenBay, {m.l.bay.at.x + static_cast<float>(c) * width, m.l.bay.at.y}, 180);
        m.row({m.l.bay.at.x - 30, m.l.bay.at.y + 20}, {m.l.bay.at.x - 6, m.l.bay.at.y + 20}, 4);
        break;
    default:
        reverseBay(m, width);
        walker(m, {m.l.bay.at.x + 24, m.l.bay.at.y - 7.5f}, {m.l.bay.at.x - 24, m.l.bay.at.y - 7.5f});
        for (int i = 0; i < 3; ++i)
            m.coneBeside(3.4f);
        m.add(Kind::Bin, {m.l.bay.at.x - 1.5f * width, m.l.bay.at.y + 5.2f});
        m.add(Kind::Barrier, {m.l.bay.at.x + 8, m.l.bay.at.y + 19.5f});
        break;
    }
    m.l.surface = Surface::Asphalt;
    m.fitGround(9);
}

} // namespace levels::layouts
