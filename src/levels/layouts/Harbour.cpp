#include "levels/layouts/Maker.h"

#include <array>

namespace levels::layouts {

namespace {

// The harbour hands the player its long vehicles. Its pieces: open water (the run fails in
// it), quay kerbs, sheds, container stacks, and bays sized for the vehicle with `room` metres
// to its neighbours on either side.
struct Quay {
    Maker& m;

    Vec2 vehicle() const { return vehicleSize(m.l.vehicle); }
    void water(float x0, float x1, float z0, float z1) {
        m.add(Kind::Water, {(x0 + x1) * 0.5f, (z0 + z1) * 0.5f}, 0, {x1 - x0, z1 - z0});
    }
    /// A kerb along z at `x` (`across` false) or along x at `z`.
    void kerb(float at, float from, float to, bool across = false) {
        const float mid = (from + to) * 0.5f, length = to - from;
        if (across)
            m.add(Kind::Kerb, {mid, at}, 0, {length, 0.4f});
        else
            m.add(Kind::Kerb, {at, mid}, 0, {0.4f, length});
    }
    void shed(Vec2 at, Vec2 size, float height = 5) {
        m.add(Kind::Building, at, 0, size);
        m.l.objects.back().height = height;
    }
    void stack(Vec2 at, Vec2 size, int high = 1) {
        m.add(Kind::Container, at, 0, size);
        m.l.objects.back().height = 2.6f * static_cast<float>(high);
    }
    /// The bay, heading `yaw`, as wide as the vehicle and `room` each side, a metre and a half
    /// longer than it.
    void bay(Vec2 at, float yaw, float room, Bay::Entry entry) {
        m.l.bay = {at, yaw, vehicle().x + 2 * room, vehicle().y + 1.5f, entry};
    }
    /// Neighbours `room` metres from a vehicle parked in the bay, left and right of it: parked
    /// cars (`size` empty) or container stacks of `size`.
    void neighbours(float room, Vec2 size = {}) {
        const Bay& b = m.l.bay;
        const bool cars = size.x == 0;
        const float half = cars ? 1.0f : size.x * 0.5f, off = vehicle().x * 0.5f + room + half;
        for (float side : {-1.0f, 1.0f}) {
            const float r = (b.yaw + 90) * engine::kDegToRad;
            const Vec2 at{b.at.x + std::sin(r) * off * side, b.at.y + std::cos(r) * off * side};
            if (cars)
                m.add(Kind::Car, at, b.yaw);
            else {
                stack(at, size, 1 + m.below(2));
                m.l.objects.back().yaw = b.yaw;
            }
        }
    }
    /// Route points round a quarter circle about `centre` from `from` to `to` degrees (0 is +z,
    /// 90 is +x), every 15 degrees.
    void arc(Vec2 centre, float radius, float from, float to, float kmh) {
        const int steps = static_cast<int>(std::abs(to - from) / 15);
        for (int i = 1; i <= steps; ++i) {
            const float a =
                (from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)) * engine::kDegToRad;
            m.go({centre.x + std::sin(a) * radius, centre.y + std::cos(a) * radius}, kmh);
        }
    }
};

// A van along a kerbed quay, forward into a bay at its end.
void onTheQuay(Quay q) {
    Maker& m = q.m;
    m.l.vehicle = Vehicle::Van;
    m.l.name = "ON THE QUAY";
    m.l.lesson = "A van is longer than a car: start the turn later";
    m.l.start = {0, -15};
    q.water(9, 30, -22, 62);
    q.kerb(8.8f, -22, 62);
    for (float z = -5; z < 40; z += 14)
        q.shed({-11, z + m.between(0, 2)}, {6, 10});
    q.bay({3, 46}, 0, 1.5f, Bay::Entry::Back);
    m.add(Kind::Car, {3 - (q.vehicle().x * 0.5f + 1.5f + 1), 46});
    m.add(Kind::Wall, {2, 52}, 0, {18, 1});
    m.go({0, -5}, 14);
    m.go({1.5f, 18}, 12);
    m.go({3, 32}, 9);
    m.go({3, 40}, 6);
    m.go({3, 47}, 5);
}

// Round two container stacks, then in between two more.
void containers(Quay q) {
    Maker& m = q.m;
    m.l.vehicle = Vehicle::Van;
    m.l.name = "CONTAINER STACKS";
    m.l.lesson = "Swing wide round the stacks: the van's tail cuts in";
    m.l.start = {0, -15};
    q.water(11, 30, -22, 75);
    q.kerb(10.8f, -22, 75);
    q.stack({4, 12}, {5, 12}, 2);
    q.stack({-6, 34}, {5, 12}, 2);
    q.bay({4, 60}, 0, 1.4f, Bay::Entry::Back);
    q.neighbours(1.4f, {2.5f, 6});
    m.add(Kind::Wall, {4, 66}, 0, {20, 1});
    m.go({0, -5}, 12);
    m.go({-3.5f, 6}, 9);
    m.go({-3.5f, 18}, 9);
    m.go({1.5f, 27}, 8);
    m.go({4, 36}, 8);
    m.go({4, 50}, 6);
    m.go({4, 61}, 5);
}

// Reversing a van to a loading bay at a warehouse, the water behind the yard.
void loadingBay(Quay q) {
    Maker& m = q.m;
    m.l.vehicle = Vehicle::Van;
    m.l.name = "LOADING BAY";
    m.l.lesson = "Reverse a van to the dock: turn past, then back straight in";
    const float bz = 20;
    m.l.start = {-32, bz + 12};
    m.l.startYaw = 90;
    q.shed({0, bz - 8}, {44, 6}, 4);
    q.bay({0, bz}, 0, 1.3f, Bay::Entry::Front);
    q.neighbours(1.3f);
    q.water(-40, 30, bz + 35, bz + 50);
    q.kerb(bz + 34.8f, -40, 30, true);
    m.go({-20, bz + 12}, 12);
    m.go({-10, bz + 12}, 9);
    q.arc({-10, bz + 22}, 10, 180, 90, 7);
    m.go({0, bz + 27}, 5);
    m.go({0, bz + 16}, -5);
    m.go({0, bz - 0.5f}, -4);
}

// A narrow quay with no kerb: the water is right beside the van.
void narrowQuay(Quay q) {
    Maker& m = q.m;
    m.l.vehicle = Vehicle::Van;
    m.l.name = "NARROW QUAY";
    m.l.lesson = "No kerb on this quay: keep the van off the edge";
    m.l.start = {0, -15};
    q.water(4.5f, 25, -5, 70);
    q.kerb(4.5f, -22, -5);
    for (float z = 0; z < 50; z += 11)
        q.shed({-7.5f, z}, {6, 9}, 4 + m.between(0, 3));
    q.bay({1, 56}, 0, 1.2f, Bay::Entry::Back);
    m.add(Kind::Car, {1 - (1.1f + 1.2f + 1), 56});
    m.add(Kind::Wall, {0, 62}, 0, {12, 1});
    m.go({0, -5}, 12);
    m.go({0, 34}, 10);
    m.go({1, 46}, 6);
    m.go({1, 57}, 4);
}

// The quay jogs left between container walls, then runs on by the water.
void dogleg(Quay q) {
    Maker& m = q.m;
    m.l.vehicle = Vehicle::Van;
    m.l.name = "THE DOGLEG";
    m.l.lesson = "Two bends in a row: straighten the van between them";
    m.l.start = {0, -15};
    q.stack({7, 4}, {4, 24}, 2);
    q.stack({-7.5f, 6}, {4, 12});
    q.stack({-1, 40}, {4, 14}, 2);
    q.stack({-20.5f, 30}, {4, 14});
    q.water(-6, 20, 52, 90);
    q.kerb(-6.2f, 52, 90);
    q.bay({-12, 74}, 0, 1.1f, Bay::Entry::Back);
    q.neighbours(1.1f);
    m.add(Kind::Wall, {-12, 80.5f}, 0, {16, 1});
    m.go({0, -5}, 10);
    m.go({0, 12}, 9);
    m.go({-3, 20}, 7);
    m.go({-9, 27}, 7);
    m.go({-12, 35}, 7);
    m.go({-12, 50}, 8);
    m.go({-12, 66}, 6);
    m.go({-12, 75}, 4);
}

// The first truck: under a gantry crane's legs to the end of a long quay.
void truckOnTheQuay(Quay q) {
    Maker& m = q.m;
    m.l.vehicle = Vehicle::Truck;
    m.l.name = "TRUCK ON THE QUAY";
    m.l.lesson = "A truck needs the whole quay: line it up early";
    m.l.start = {0, -18};
    q.water(10, 30, -25, 95);
    q.kerb(9.8f, -25, 95);
    for (float z : {22.0f, 34.0f})
        for (float x : {-4.5f, 5.5f})
            m.add(Kind::Pillar, {x, z}, 0, {1, 1});
    for (float z = 0; z < 70; z += 16)
        q.shed({-13, z}, {6, 12}, 6);
    q.bay({3, 78}, 0, 1.0f, Bay::Entry::Back);
    q.neighbours(1.0f, {2.5f, 12});
    m.add(Kind::Wall, {3, 86}, 0, {20, 1});
    m.go({0, -6}, 12);
    m.go({0.5f, 40}, 12);
    m.go({3, 58}, 8);
    m.go({3, 70}, 6);
    m.go({3, 79}, 4);
}

// A container yard: up one aisle, a right angle into the next, the bay at its end.
void craneYard(Quay q) {
    Maker& m = q.m;
    m.l.vehicle = Vehicle::Truck;
    m.l.name = "CRANE YARD";
    m.l.lesson = "Turn a truck wide round a corner of the stacks";
    m.l.start = {0, -15};
    q.stack({-8, 20}, {4, 50}, 2);
    q.stack({16, 14}, {18, 30}, 3);
    q.stack({26, 56}, {44, 4}, 2);
    q.stack({-8, 56}, {4, 4});
    q.bay({42, 44}, 90, 0.9f, Bay::Entry::Back);
    q.neighbours(0.9f, {2.5f, 12});
    m.add(Kind::Wall, {49.5f, 44}, 0, {1, 16});
    q.water(-16, 60, 64, 80);
    m.go({0, -5}, 10);
    m.go({0, 28}, 9);
    q.arc({14, 30}, 14, 270, 360, 6);
    m.go({24, 44}, 7);
    m.go({34, 44}, 5);
    m.go({43, 44}, 4);
}

// Into the front of a ferry lane, between the queues beside it.
void ferryLane(Quay q) {
    Maker& m = q.m;
    m.l.vehicle = Vehicle::Truck;
    m.l.name = "FERRY LANE";
    m.l.lesson = "Thread the truck into its lane between the queues";
    m.l.start = {-14, -20};
    // Lanes as far apart as the truck and its room beside the queued cars.
    const float lane = q.vehicle().x * 0.5f + 0.8f + 1;
    q.bay({0, 62}, 0, 0.8f, Bay::Entry::Back);
    for (float x : {-2 * lane, -lane, lane, 2 * lane})
        for (float z = 32; z < 70; z += 5.5f + m.between(0, 1))
            m.add(Kind::Car, {x, z});
    for (float x : {-1.5f * lane, 1.5f * lane})
        m.row({x, 24}, {x, 29}, 2.5f);
    m.add(Kind::Ramp, {0, 77}, 0, {5 * lane, 6});
    m.add(Kind::Barrier, {0, 72});
    q.water(-40, 40, 80, 95);
    q.kerb(79.8f, -40, 40, true);
    m.go({-14, -8}, 10);
    m.go({-8, 2}, 7);
    m.go({-2, 8}, 6);
    m.go({0, 14}, 6);
    m.go({0, 50}, 5);
    m.go({0, 63}, 4);
}

// A van reversed into a stall of the fish market, bins about.
void fishMarket(Quay q) {
    Maker& m = q.m;
    m.l.vehicle = Vehicle::Van;
    m.l.name = "FISH MARKET";
    m.l.lesson = "Back the van into a stall: mind the bins";
    const Vec2 b{-6, 36};
    m.l.start = {4, -15};
    q.shed({b.x - 8, b.y}, {6, 40}, 3);
    q.bay(b, 90, 0.75f, Bay::Entry::Front);
    q.neighbours(0.75f, {2.5f, 6});
    for (float z : {8.0f, 16.0f, 58.0f})
        m.add(Kind::Bin, {b.x - 3.5f, z});
    m.add(Kind::Bin, {-2.5f, 8});
    q.water(b.x + 34, b.x + 50, -20, 70);
    q.kerb(b.x + 33.8f, -20, 70);
    m.add(Kind::Walker, {b.x - 14, b.y - 16});
    m.l.objects.back().to = {b.x - 14, b.y + 16};
    m.go({4, -5}, 10);
    m.go({4, b.y - 12}, 8);
    q.arc({14, b.y - 10}, 10, 270, 360, 6);
    m.go({b.x + 26, b.y}, 5);
    m.go({b.x + 14, b.y}, -5);
    m.go({b.x - 0.5f, b.y}, -4);
}

// Out along a pier with water on both sides, weaving past bollard cones to its end.
void pierEnd(Quay q) {
    Maker& m = q.m;
    m.l.vehicle = Vehicle::Van;
    m.l.name = "PIER END";
    m.l.lesson = "Water both sides: weave the van out to the pier's end";
    m.l.start = {0, -15};
    q.water(-25, -4.5f, 10, 95);
    q.water(4.5f, 25, 10, 95);
    q.kerb(-4.5f, -22, 10);
    q.kerb(4.5f, -22, 10);
    m.add(Kind::Cone, {-2.6f, 32});
    m.add(Kind::Cone, {2.6f, 46});
    m.add(Kind::Cone, {-2.6f, 60});
    q.bay({1.2f, 80}, 0, 0.7f, Bay::Entry::Back);
    m.add(Kind::Car, {1.2f - (1.1f + 0.7f + 1), 80});
    m.add(Kind::Wall, {0, 86}, 0, {9, 1});
    m.go({0, -5}, 10);
    m.go({0, 24}, 8);
    m.go({1, 32}, 6);
    m.go({-1, 46}, 6);
    m.go({1, 60}, 6);
    m.go({1.2f, 70}, 5);
    m.go({1.2f, 81}, 4);
}

// A truck reversed to a bay in the storm wall, a turn past it first.
void stormWall(Quay q) {
    Maker& m = q.m;
    m.l.vehicle = Vehicle::Truck;
    m.l.name = "STORM WALL";
    m.l.lesson = "Reverse a truck: a long pull past, then straight back";
    const float bz = 20;
    m.l.start = {-44, bz + 15};
    m.l.startYaw = 90;
    m.add(Kind::Wall, {0, bz - 7}, 0, {70, 1.5f});
    q.water(-50, 40, bz - 22, bz - 8);
    q.bay({0, bz}, 0, 0.6f, Bay::Entry::Front);
    q.neighbours(0.6f, {2.5f, 12});
    q.water(-50, 40, bz + 46, bz + 60);
    q.kerb(bz + 45.8f, -50, 40, true);
    m.go({-30, bz + 15}, 10);
    m.go({-14, bz + 15}, 8);
    q.arc({-14, bz + 29}, 14, 180, 90, 5);
    m.go({0, bz + 36}, 4);
    m.go({0, bz + 24}, -4);
    m.go({0, bz - 0.5f}, -3);
}

// The dogleg, the turn and the reverse in one, with a truck, half a metre to spare.
void harbourMaster(Quay q) {
    Maker& m = q.m;
    m.l.vehicle = Vehicle::Truck;
    m.l.name = "HARBOUR MASTER";
    m.l.lesson = "Everything at once: a dogleg, a turn and a reverse with a truck";
    const Vec2 b{-12, 60};
    m.l.start = {-10, -18};
    q.stack({-3.5f, 4}, {4, 20}, 2);
    q.stack({-16.5f, 5}, {4, 20});
    q.stack({-8.5f, 36}, {4, 16}, 2);
    q.shed({b.x - 9, b.y}, {6, 30}, 4);
    q.bay(b, 90, 0.5f, Bay::Entry::Front);
    q.neighbours(0.5f, {2.5f, 12});
    q.water(b.x + 46, b.x + 66, 20, 100);
    q.kerb(b.x + 45.8f, 20, 100);
    m.go({-10, -6}, 9);
    m.go({-10, 14}, 8);
    m.go({-7, 21}, 6);
    m.go({-3, 28}, 6);
    m.go({-2, 36}, 6);
    q.arc({12, 46}, 14, 270, 360, 5);
    m.go({b.x + 38, b.y}, 4);
    m.go({b.x + 26, b.y}, -4);
    m.go({b.x - 0.5f, b.y}, -3);
}

// In the order of their hardness (`levels::hardness`): the room falls, the turns and reverses
// come in.
constexpr std::array<void (*)(Quay), 12> kLevels = {
    onTheQuay, narrowQuay, truckOnTheQuay, containers, dogleg,    pierEnd,
    craneYard, ferryLane,  loadingBay,     fishMarket, stormWall, harbourMaster,
};

} // namespace

void harbour(Maker& m) {
    kLevels[static_cast<std::size_t>(m.d)](Quay{m});
    m.l.surface = Surface::Concrete;
    m.fitGround(9);
}

} // namespace levels::layouts
