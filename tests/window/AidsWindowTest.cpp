// The player's aids in the window, as a player meets them in a car-parking level: the glowing
// bay, the edge arrow, the sensors, the view from above, the guide lines and the rear view, a
// hit, the stars and the debrief. The
// README's pictures of them come from here.

#include "window/GameWindowFixture.h"

#include "gameplay/CarSelection.h"
#include "menu/Mainmenu2.h"
#include "platform/backend/window/UiLayout.h"
#include "platform/engine/physics/Physics.h"
#include "platform/vehicle/DriveButton.h"
#include "scenes/Scenes.h"

using namespace engine;
using namespace testing_support;

namespace {

class AidsWindowTest : public GameWindowFixture {
protected:
    void SetUp() override { startGame(); }
    GameObject& car() { return *CarSelection::activePlayer(e()); }
    /// From the main menu into a car-parking level, then start and belt as a player would.
    void drive(int level) {
        ASSERT_TRUE(stepUntil([&] { return e().activeScene().name() == scenes::kMainMenuScene; }, 20));
        window->step();
        Mainmenu2::modeno(e()) = 2;
        Mainmenu2::levelNo(e()) = level;
        e().scenes().loadScene(scenes::kGameplayScene);
        ASSERT_TRUE(stepUntil([&] { return active("Canvas/StartBtn"); }, 40));
        settle();
    }
    void start() {
        clickWidget("Canvas/StartBtn");
        ASSERT_TRUE(stepUntil([&] { return active("Canvas/SeatBeltBtn"); }, 5));
        clickWidget("Canvas/SeatBeltBtn");
        wait(0.2);
    }
    void place(Vec3 at, float yaw) {
        car().transform().setPosition(at);
        car().transform().setRotation(Quat::axisAngle(Vec3::up(), yaw));
        car().getComponent<Rigidbody>()->setVelocity({});
        wait(0.3);
    }
    /// The share of a widget's rectangle in its own colour.
    double widgetShare(const Picture& p, const std::string& path) {
        for (const auto& el : window::layoutUi(e(), window->screenSize()))
            if (el.object == e().find(path) && el.image)
                return p.share(el.rect.x + 4, el.rect.y + 4, 12, el.rect.height - 8, el.image->color, 0.15f);
        return 0;
    }
};

TEST_F(AidsWindowTest, TheBayTheArrowTheSensorsTheViewFromAboveAHitAndTheStars) {
    drive(1);
    frames(2);
    Picture bay = shot("aid_bay");
    // The glowing bay straight ahead of the start, in the middle of the picture.
    EXPECT_GT(bay.colours(440, 300, 400, 200), 30);

    start();
    place({0, 0, -15}, 180);
    ASSERT_TRUE(active("Canvas/BayGuide/Arrow"));
    frames(2);
    EXPECT_GT(widgetShare(shot("aid_arrow"), "Canvas/BayGuide/Arrow"), 0.5) << "the arrow to the bay";

    place({-5.5f, 0, 28.3f - 0.8f - 2.2f}, 0);
    ASSERT_TRUE(active("Canvas/Sensors/Front"));
    frames(2);
    EXPECT_GT(widgetShare(shot("aid_sensors"), "Canvas/Sensors/Front"), 0.5);

    clickWidget("Canvas/TopCamBtn");
    wait(0.2);
    frames(2);
    Picture top = shot("aid_top_view");
    EXPECT_GT(top.colours(0, 0, 1280, 720), 40);

    // Seen from above: in reverse with the wheels turned, the guides bend.
    place({0, 0, 10}, 0);
    clickWidget("Canvas/Controlls/Gear");
    auto* steerRight = e().find("Canvas/Controlls/SteerRight")->getComponent<DriveButton>();
    steerRight->setHeld(true);
    wait(0.5);
    ASSERT_TRUE(active("ReverseGuides/Mark3"));
    frames(2);
    EXPECT_GT(shot("aid_guides").colours(300, 0, 680, 360), 30);
    // Behind the wheel again, still in reverse: the rear view's inset at the top middle shows
    // the ground behind the car with the lines on it.
    clickWidget("Canvas/TopCamBtn");
    wait(0.3);
    frames(2);
    Picture rear = shot("aid_rear_view");
    const Color white{0.95f, 0.95f, 0.95f, 1}, red{0.9f, 0.15f, 0.15f, 1};
    EXPECT_GT(rear.colours(480, 360, 320, 200), 20) << "a picture in the inset";
    EXPECT_GT(rear.share(480, 360, 320, 200, white, 0.1f), 0.01) << "the guide lines in it";
    EXPECT_GT(rear.share(480, 360, 320, 200, red, 0.12f), 0.001) << "the 1 m mark in it";
    steerRight->setHeld(false);
    clickWidget("Canvas/Controlls/Gear");

    place({4, 0, 9}, 0);
    car().getComponent<Rigidbody>()->setVelocity({0, 0, 6});
    ASSERT_TRUE(stepUntil([&] { return active("Canvas/HitFeedback/Tag"); }, 3));
    stepUntil([&] { return active("Canvas/HitCounter/MinusOne"); }, 1);
    frames(1);
    EXPECT_GT(widgetShare(shot("aid_hit"), "Canvas/HitFeedback/Tag"), 0.4) << "the struck cone's tag";

    const Vec3 finish = e().find("World/Mode2/Level1/FinishPose")->transform().position();
    place({finish.x + 0.2f, 0, finish.z - 5}, 2);
    car().getComponent<Rigidbody>()->setVelocity({0, 0, 3});
    ASSERT_TRUE(stepUntil([&] { return active("Canvas/LevelComplete/CmpPnl/Stars"); }, 25));
    settle();
    wait(0.3);
    frames(2);
    Picture stars = shot("aid_stars");
    EXPECT_GT(stars.colours(360, 150, 560, 480), 30);
}

TEST_F(AidsWindowTest, TheFailPanelSaysWhatWentWrong) {
    drive(5);
    start();
    place({37, 0, 80}, 90);
    ASSERT_TRUE(stepUntil([&] { return active("Canvas/FailPanel/DebriefWhat"); }, 15));
    settle();
    wait(0.5);
    frames(2);
    Picture fail = shot("aid_debrief");
    EXPECT_GT(fail.colours(360, 150, 560, 480), 30);
}

} // namespace
