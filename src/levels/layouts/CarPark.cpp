#include "levels/layouts/Maker.h"

namespace levels::layouts {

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

} // namespace levels::layouts
