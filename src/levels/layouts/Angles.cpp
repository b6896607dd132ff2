#include "levels/layouts/Maker.h"

namespace levels::layouts {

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

} // namespace levels::layouts
