#include "levels/layouts/Maker.h"

#include <array>

namespace levels::layouts {

namespace {

// The street runs along +z: the player's lane at x 1.2, the cars at the kerb at x 5.3, the kerb
// and the pavement beyond; the other lane, and the far kerb's cars, at negative x.
constexpr float kLane = 1.2f, kParked = 5.3f, kKerb = 7.5f, kBollard = -1.2f, kOncoming = -3.4f,
                kFarSideCars = -6.9f;

// What a street has besides its cars at the kerb.
enum Feature : unsigned {
    kFarSide = 1,      ///< cars parked at the far kerb
    kTraffic = 2,      ///< cars coming the other way in the other lane
    kBollards = 4,     ///< cones along the middle of the road
    kLamps = 8,        ///< lamp posts along the kerb, one at the gap
    kShops = 16,       ///< a row of shops behind the pavement
    kBins = 32,        ///< bins on the pavement
    kSideStreet = 64,  ///< a side street behind the gap: no cars, no kerb there
    kOpenBehind = 128, ///< just the one car behind the gap
};

struct Plan {
    const char* name;
    const char* lesson;
    float gap;    ///< between the bumpers of the cars at the kerb, metres
    bool reverse; ///< backs into the gap (short gaps), or drives in forwards
    int walkers;  ///< on the pavement
    unsigned features;
};
constexpr std::array<Plan, 12> kPlans = {{
    {"KERBSIDE", "Pull in behind a parked car", 14, false, 0, kOpenBehind},
    {"BETWEEN TWO", "Drive into the gap between two cars", 12.5f, false, 0, kBins},
    {"LAMP POSTS", "Line up along a shopping street's kerb", 12, false, 0, kLamps | kShops},
    {"BOTH SIDES", "Cars at both kerbs: keep to your lane", 11.5f, false, 0, kFarSide | kSideStreet},
    {"ONCOMING", "Cars pass the other way: stay out of their lane", 11.5f, false, 0, kTraffic | kBollards},
    {"BACK IN", "Pass the gap, stop, and reverse into it", 10.5f, true, 0, kOpenBehind | kBins},
    {"WALKERS", "Reverse in while people walk by", 10, true, 2, kShops},
    {"SHORTER GAP", "A shorter gap by a side street", 9.5f, true, 0, kLamps | kSideStreet | kFarSide},
    {"HIGH STREET", "Reverse in with traffic passing", 9.5f, true, 0, kTraffic | kFarSide | kShops},
    {"MARKET DAY", "Reverse in by the market: shoppers and stalls", 9, true, 3, kShops | kBins | kSideStreet},
    {"EVENING CROWD", "Traffic, walkers and a lamp at the gap", 8.6f, true, 2, kTraffic | kLamps | kBins},
    {"PARALLEL PRO", "The shortest gap on the busiest street", 8.2f, true, 3,
     kTraffic | kFarSide | kLamps | kShops | kBins},
}};

} // namespace

void street(Maker& m) {
    const Plan& p = kPlans[static_cast<std::size_t>(m.d)];
    m.l.name = p.name;
    m.l.lesson = p.lesson;
    const float gz = 34 + m.between(0, 12), half = p.gap * 0.5f;
    m.l.start = {kLane, -15};
    m.l.bay = {{kParked, gz}, 0, 2.8f, p.gap - 0.8f, Bay::Entry::Left};
    const auto has = [&](unsigned f) { return (p.features & f) != 0; };
    // The side street's mouth behind the gap: no cars, no kerb.
    const float mouthFrom = gz - half - 22, mouthTo = gz - half - 10;
    const float behind = has(kOpenBehind) ? 6.0f : 30.0f;
    for (float z = gz - half - 2.3f; z > gz - half - behind; z -= 5.8f + m.between(0, 1.2f))
        if (!has(kSideStreet) || z < mouthFrom - 2.2f || z > mouthTo + 2.2f)
            m.add(Kind::Car, {kParked, z}, 0);
    for (float z = gz + half + 2.3f; z < gz + 30; z += 5.8f + m.between(0, 1.2f))
        m.add(Kind::Car, {kParked, z}, 0);
    if (has(kSideStreet)) {
        m.add(Kind::Kerb, {kKerb, (gz - 45 + mouthFrom) * 0.5f}, 0, {0.4f, mouthFrom - (gz - 45)});
        m.add(Kind::Kerb, {kKerb, (mouthTo + gz + 35) * 0.5f}, 0, {0.4f, gz + 35 - mouthTo});
    } else {
        m.add(Kind::Kerb, {kKerb, gz - 5}, 0, {0.4f, 80});
    }
    for (float z = -10; z < gz + 25; z += 9)
        if (!has(kSideStreet) || z < mouthFrom || z > mouthTo)
            m.add(Kind::Tree, {12, z});
    if (has(kLamps))
        for (float z = gz - 24; z < gz + 24; z += 12)
            m.add(Kind::Lamp, {kKerb + 0.6f, z});
    if (has(kBins))
        for (float z = gz - 27; z < gz + 25; z += 11)
            m.add(Kind::Bin, {kKerb + 3, z});
    if (has(kShops))
        for (float z = gz - 30; z < gz + 26; z += 12)
            m.add(Kind::Building, {17, z}, 0, {7, 10.5f});
    if (has(kFarSide))
        for (float z = 2; z < gz + 25; z += 6.5f + m.between(0, 4))
            m.add(Kind::Car, {kFarSideCars, z}, 180);
    // Walkers keep to the pavement, clear of the cars.
    for (int i = 0; i < p.walkers; ++i) {
        const float from = gz - 20 + 14 * static_cast<float>(i),
                    x = kKerb + 1.1f + 0.9f * static_cast<float>(i % 2);
        m.add(Kind::Walker, {x, from});
        m.l.objects.back().to = {x, from + (i % 2 ? -18.0f : 18.0f)};
    }
    // The other lane's traffic comes towards the player, a lane's width clear of the route.
    if (has(kTraffic))
        m.l.lanes.push_back({{kOncoming, gz + 30}, {kOncoming, -14}});
    if (has(kBollards))
        m.row({kBollard, -6}, {kBollard, gz + 26}, 6);
    m.go({kLane, -5}, 14);
    if (p.reverse) {
        // Level with the car ahead of the gap, then back in: tail to the kerb, then straighten.
        m.go({kLane, gz + half + 1}, 8);
        m.go({kLane + 0.3f, gz + half + 3.5f}, 4);
        m.go({kLane + 1.6f, gz + 1}, -4);
        m.go({kParked - 0.4f, gz - half + 2.6f}, -3);
        m.go({kParked, gz + 0.6f}, 3);
    } else {
        m.go({kLane, gz - half - 9}, 10);
        m.go({2.2f, gz - half - 3}, 6);
        m.go({4.4f, gz - 1}, 5);
        m.go({kParked, gz + 1.5f}, 4);
    }
    m.l.surface = Surface::Asphalt;
    if (m.d == 10)
        m.l.lighting = Lighting::Dusk;
    m.fitGround(7);
}

} // namespace levels::layouts
