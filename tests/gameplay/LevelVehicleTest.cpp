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
    core::selection(e()).levelId = "harbour:6";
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
    EXPECT_TRUE(e().prefs().hasKey(levels::starsKey("harbour:6")));

    // Nothing about the truck stayed: the next level is the player's own car again.
    EXPECT_EQ(core::selection(e()).carNumber, 3);
    EXPECT_EQ(e().prefs().getInt(keys::Truck2, 0), 1);
    core::selection(e()).levelId = "carpark:1";
    startLevel(2, core::kLevelFromData, 3);
    EXPECT_EQ(car().name(), "Car3");
    EXPECT_FALSE(e().find("Vehicles/Truck"));
}

} // namespace
