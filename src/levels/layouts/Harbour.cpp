#include "levels/layouts/Maker.h"

namespace levels::layouts {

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

} // namespace levels::layouts
