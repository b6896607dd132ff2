#include "levels/layouts/Maker.h"

namespace levels::layouts {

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

} // namespace levels::layouts
