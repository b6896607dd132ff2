// A level whose start has a storey-high wall close behind the car, drawn in the window: once the
// chase camera takes over, the picture shows the floor and the car, not the back of the wall.

#include "window/GameWindowFixture.h"

#include "core/CurrentSelection.h"
#include "levels/Catalogue.h"
#include "menu/Mainmenu2.h"
#include "scenes/Scenes.h"
#include "support/RunParking.h"

using namespace engine;
using namespace testing_support;

namespace {

constexpr const char* kWallBehindTheStart = R"(world = "garage"
number = 1
name = "WALL BEHIND"
lesson = "The camera comes in front of it"
hits = 5
intro = 1
margin = 1
lighting = "dusk"

[ground]
centre = [0, 0]
size = [30, 44]
surface = "concrete"

[start]
at = [0, -17]
yaw = 0

[bay]
at = [0, 15]
yaw = 0
width = 5.5
depth = 8
entry = "back"

[[object]]
kind = "building"
at = [0, -21]
size = [28, 1]
height = 3.2

[[route]]
at = [0, 15]
kmh = 10
)";

class ChaseCameraWindowTest : public GameWindowFixture {
protected:
    void SetUp() override { startGame(); }
};

TEST_F(ChaseCameraWindowTest, AWallCloseBehindTheStartLeavesTheCarAndTheFloorInView) {
    ASSERT_TRUE(stepUntil([&] { return e().activeScene().name() == scenes::kMainMenuScene; }, 20));
    const TempDir dir;
    const auto file = writeFile(dir.path, "wall-behind.toml", kWallBehindTheStart);
    core::selection(e()).levelId = std::string(levels::kFilePrefix) + file.string();
    Mainmenu2::modeno(e()) = 2;
    Mainmenu2::levelNo(e()) = core::kLevelFromData;
    e().scenes().loadScene(scenes::kGameplayScene);
    ASSERT_TRUE(stepUntil([&] { return active("Canvas/StartBtn"); }, 30));
    settle();
    frames(2);
    Picture p = shot("wall_behind_start");
    // Left and right of the car, below the controls: the floor's texture, not one flat colour.
    EXPECT_GT(p.colours(0, 40, 380, 180), 5) << "left of the car";
    EXPECT_GT(p.colours(900, 40, 380, 180), 5) << "right of the car";
}

} // namespace
