// A level that hands the player a long vehicle: it is the one driven, with its own size and
// steering, the cameras stand back for it, and the garage's choice and ownership stay as they
// were for the next level.
#include "GameplayFixture.h"

#include "app/Autopilot.h"
#include "core/CurrentSelection.h"
#include "core/PrefKeys.h"
#include "levels/Catalogue.h"
#include "platform/engine/physics/Physics.h"
#include "platform/vehicle/VehicleController.h"

using namespace gameplay_tests;

namespace {

TEST_F(GameplayTest, AHarbourLevelLendsItsTruckAndTheGaragesChoiceStays) {
    e().prefs().setInt(keys::Truck2, 1); // bought, as the garage stores it
    core::selection(e()).levelId = "harbour:3";
    startLevel(2, core::kLevelFromData, 3);
    ASSERT_EQ(levels::current(e())->vehicle, levels::Vehicle::Truck);
    EXPECT_EQ(car().name(), "Truck");
    EXPECT_TRUE(active("Vehicles/Truck"));
    for (int i = 1; i <= 5; ++i)
        EXPECT_FALSE(active("Vehicles/Car" + std::to_string(i))) << i;
    const levels::Vec2 size = levels::vehicleSize(levels::Vehicle::Truck);
    EXPECT_EQ(car().getComponent<engine::BoxCollider>()->size().z, size.y);
    auto& truck = *car().getComponent<engine::VehicleController>();
    auto& own = *obj("Vehicles/Car3").getComponent<engine::VehicleController>();
    const auto circle = [](const engine::VehicleController& v) {
        return 2 * v.wheelBase / std::tan(v.maxSteerAngle * engine::kDegToRad);
    };
    EXPECT_GT(circle(truck), circle(own) + 3) << "a truck turns wider than a car";
    EXPECT_LT(truck.topSpeed, own.topSpeed);

    // Driven to the bay by the route: paid and rated like any level, the chase camera far
    // enough behind the long body to see over it.
    e().activeScene().createObject("Autopilot").addComponent<app::Autopilot>();
    float nearest = 1e9f;
    ASSERT_TRUE(g.driver.runUntil(
        [&] {
            if (truck.currentSpeed() > 3) {
                const auto c = obj("CameraRig").transform().position(), p = car().transform().position();
                nearest = std::min(nearest, std::hypot(c.x - p.x, c.z - p.z));
            }
            return active("Canvas/LevelComplete/CmpPnl");
        },
        150));
    EXPECT_GT(nearest, size.y * 0.5f + 4) << "the camera stands as far behind the tail as a car's";
    EXPECT_EQ(ClashCounting::clashvalue(e()), 5);
    EXPECT_TRUE(e().prefs().hasKey(levels::starsKey("harbour:3")));

    // Nothing about the truck stayed: the next level is the player's own car again.
    EXPECT_EQ(core::selection(e()).carNumber, 3);
    EXPECT_EQ(e().prefs().getInt(keys::Truck2, 0), 1);
    core::selection(e()).levelId = "carpark:1";
    startLevel(2, core::kLevelFromData, 3);
    EXPECT_EQ(car().name(), "Car3");
    EXPECT_FALSE(e().find("Vehicles/Truck"));
}

// The van meets the rules as a car does: a parked car costs a hit, the open quay's water ends
// the run and the debrief says so.
TEST_F(GameplayTest, TheLentVanCountsAHitAndFailsInTheWater) {
    core::selection(e()).levelId = "harbour:2";
    startLevel(2, core::kLevelFromData, 1);
    ASSERT_EQ(car().name(), "Van");
    const levels::Level& l = *levels::current(e());
    const auto first = [&](levels::Kind k) {
        for (const levels::Object& o : l.objects)
            if (o.kind == k)
                return o;
        ADD_FAILURE() << "no such object";
        return levels::Object{};
    };
    takeTheWheel();
    g.driver.advance(4);
    const levels::Object parked = first(levels::Kind::Car), water = first(levels::Kind::Water);
    placeCar(parked.at.x, parked.at.y - 8);
    pedal(1);
    ASSERT_TRUE(g.driver.runUntil([&] { return ClashCounting::clashvalue(e()) == 4; }, 10));
    pedal(0);
    EXPECT_FALSE(active("Canvas/FailPanel"));

    // Beside the water, facing it.
    const float edge = water.at.x + (water.at.x > 0 ? -0.5f : 0.5f) * water.size.x;
    placeCar(edge + (water.at.x > 0 ? -5.0f : 5.0f), 20, water.at.x > 0 ? 90 : -90);
    pedal(1);
    ASSERT_TRUE(g.driver.runUntil([&] { return active("Canvas/FailPanel"); }, 10));
    g.driver.frame();
    EXPECT_EQ(obj("Canvas/FailPanel/DebriefWhat").getComponent<engine::Text>()->text,
              "You drove into the water.");
}

} // namespace
