/*
 * Builds a finished level from a theme, a difficulty and a seed. `generate` lets the theme's
 * layout function fill a maker, may mirror the result, then labels and measures it. Random draws
 * share the maker's one generator, an object's paint included, so adding or reordering a step
 * changes what a seed gives.
 */
#include "levels/layouts/Maker.h"

#include "levels/Daily.h"

#include <array>

namespace levels {

namespace layouts {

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
    // Centred on the columns, not the target, with a spare width at each end: left 1 and right 3
    // put it 1 width over and 7 widths long for 5 columns.
    m.add(Kind::Wall, {target.x + static_cast<float>(right - left) * width * 0.5f, target.y + behind}, 0,
          {static_cast<float>(left + right + 3) * width, 1});
}

void forwardBay(Maker& m, float width) {
    const float bz = 26 + m.between(0, 14);
    const float bx = width * static_cast<float>(m.below(5) - 2) + m.between(-1, 1);
    m.l.start = {0, -15};
    m.l.bay = {{bx, bz}, 0, width, 8, Bay::Entry::Back};
    bayRow(m, {bx, bz}, width, 0, 5.5f);
    m.go({0, -5}, 14);
    // Half the sideways shift is made by here and the rest by the next point, so the last legs run
    // straight in: bx 10, bz 30 gives x 5, then 10 from z 20 on.
    m.go({bx * 0.5f, bz - 17}, 12);
    m.go({bx, bz - 10}, 9);
    m.go({bx, bz - 4}, 6);
    m.go({bx, bz + 2}, 5);
}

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
    // Negative speeds are the reversing legs, straight back along the bay's own x from 17 m out.
    m.go({bx, bz + 9}, -5);
    m.go({bx, bz - 1.5f}, -4);
}

} // namespace layouts

namespace {

struct World {
    const char* id;
    void (*layOut)(layouts::Maker&);
};
// In the order of `Theme`.
constexpr std::array<World, 5> kWorlds = {{
    {"carpark", layouts::carPark},
    {"street", layouts::street},
    {"angles", layouts::angles},
    {"garage", layouts::garage},
    {"harbour", layouts::harbour},
}};

} // namespace

Level generate(Theme theme, int difficulty, std::uint64_t seed) {
    const World& world = kWorlds[static_cast<std::size_t>(theme)];
    layouts::Maker m(difficulty, seed);
    world.layOut(m);
    if (m.below(2))
        m.mirror();
    m.l.world = world.id;
    // Taken from the maker's clamped difficulty: asking for 15 still gives number 12.
    m.l.number = m.d + 1;
    m.l.id = m.l.world + ":" + std::to_string(m.l.number);
    // A file claims at most 10 m, open ground round a bay or not.
    m.l.margin = std::min(10.0f, std::floor(measure(m.l).room * 10) / 10);
    // A member is not moved implicitly on return; without the move the whole level would be
    // copied.
    return std::move(m.l);
}

} // namespace levels
