#include "levels/layouts/Maker.h"

namespace levels::layouts {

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

} // namespace levels::layouts
