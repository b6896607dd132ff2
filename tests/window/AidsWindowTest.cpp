// The player's aids in the window, as a player meets them in a car-parking level: the glowing
// bay, the edge arrow, the sensors, the view from above, the guide lines and the rear view, a
// hit, the stars and the debrief. The
// README's pictures of them come from here.

#include "window/GameWindowFixture.h"

#include "gameplay/CarSelection.h"
#include "gameplay/ClashCounting.h"
#include "gameplay/GamePlay2.h"
#include "gameplay/aids/FailDebrief.h"
#include "menu/Mainmenu2.h"
#include "platform/backend/window/UiLayout.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/render/Stills.h"
#include "platform/vehicle/DriveButton.h"
#include "scenes/Scenes.h"

using namespace engine;
using namespace testing_support;

namespace {

class AidsWindowTest : public GameWindowFixture {
protected:
    void SetUp() override { startGame(); }
    GameObject& car() { return *CarSelection::activePlayer(e()); }
    /// From the main menu into a level (car parking unless told), then start and belt as a
    /// player would.
    void drive(int level, int mode = 2) {
        ASSERT_TRUE(stepUntil([&] { return e().activeScene().name() == scenes::kMainMenuScene; }, 20));
        window->step();
        Mainmenu2::modeno(e()) = mode;
        Mainmenu2::levelNo(e()) = level;
        e().scenes().loadScene(scenes::kGameplayScene);
        ASSERT_TRUE(stepUntil([&] { return active("Canvas/StartBtn"); }, 60));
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
    const window::UiElement* laidOut(const std::string& path) {
        static std::vector<window::UiElement> ui;
        ui = window::layoutUi(e(), window->screenSize());
        for (const auto& el : ui)
            if (el.object == e().find(path) && el.image)
                return &el;
        return nullptr;
    }
    /// The share of a widget's rectangle in its own colour.
    double widgetShare(const Picture& p, const std::string& path) {
        const window::UiElement* el = laidOut(path);
        return el ? p.share(el->rect.x + 4, el->rect.y + 4, 12, el->rect.height - 8, el->image->color, 0.15f)
                  : 0;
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

TEST_F(AidsWindowTest, WhilePausedTheDrivingControlsUnderThePanelAreNotDrawn) {
    drive(1);
    start();
    const std::vector<std::string> controls{"Canvas/Controlls/Headlight", "Canvas/Controlls/Gear"};
    std::vector<window::Rect> rects;
    for (const std::string& path : controls) {
        const window::UiElement* el = laidOut(path);
        ASSERT_NE(el, nullptr) << path;
        rects.push_back(el->rect);
    }
    frames(2);
    const Picture driving = shot("controls_driving");
    clickWidget("Canvas/PauseBtn");
    ASSERT_TRUE(stepUntil([&] { return active("Canvas/PausePanel") && !active("Canvas/AdsPanel"); }, 10));
    ASSERT_TRUE(settle()) << "the pause's interstitial closed";
    frames(2);
    const Picture paused = shot("controls_paused");
    const Color face{0.13f, 0.52f, 0.93f, 1}; // a button's own face, drawn when it has no picture
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const window::Rect r = rects[i];
        EXPECT_GT(driving.colours(r.x, r.y, r.width, r.height), 3)
            << controls[i] << " is drawn while driving";
        EXPECT_LT(paused.share(r.x + 4, r.y + 4, r.width - 8, r.height - 8, face, 0.12f), 0.05)
            << controls[i] << " shows no face of its own under the pause panel";
    }
}

TEST_F(AidsWindowTest, TheFailPanelSaysWhatWentWrong) {
    drive(5);
    start();
    place({37, 0, 80}, 90);
    ASSERT_TRUE(stepUntil([&] { return active("Canvas/FailPanel/DebriefWhat"); }, 15));
    settle();
    wait(0.5);
    frames(2);
    Picture fail = shot("aid_debrief_water");
    EXPECT_GT(fail.colours(360, 150, 560, 480), 30);
    EXPECT_TRUE(active("Canvas/FailPanel/DebriefStill")) << "the still of the car entering the water";
}

// The driving school's first level: five times into the road works. The fifth hit ends the run;
// the still is drawn in that very frame, while the car is still in view, and the fail panel
// shows it beside its buttons.
TEST_F(AidsWindowTest, TheFailPanelShowsTheMomentOfTheHitThatEndedTheRun) {
    drive(1, 1);
    start();
    GamePlay2& play = *GamePlay2::Instance(e());
    for (int hit = 1; hit <= 5 && !play.runOver(); ++hit) {
        place({2.5f, 0, 115.5f}, 0);
        wait(0.8); // the chase camera catches up
        const int before = ClashCounting::clashvalue(e());
        car().getComponent<Rigidbody>()->setVelocity({0, 0, 5});
        ASSERT_TRUE(stepUntil([&] { return ClashCounting::clashvalue(e()) < before; }, 3)) << "hit " << hit;
        if (hit < 5) {
            EXPECT_EQ(e().extension<Stills>().find(aids::kFailStill), nullptr)
                << "no still while hits are left";
        }
    }
    ASSERT_TRUE(play.runOver());
    const double failedAt = e().time().unscaledTime();
    const Stills::Record* still = e().extension<Stills>().find(aids::kFailStill);
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->taken, 1);
    EXPECT_TRUE(still->drawn);
    EXPECT_DOUBLE_EQ(still->takenAt, failedAt) << "taken in the frame of the failing hit";

    ASSERT_TRUE(stepUntil([&] { return active("Canvas/FailPanel/DebriefWhat"); }, 15));
    settle();
    wait(0.6);
    EXPECT_EQ(e().find("Canvas/FailPanel/DebriefWhat")->getComponent<Text>()->text,
              "Five hits; the last one was road works.");
    ASSERT_TRUE(active("Canvas/FailPanel/DebriefStill"));
    EXPECT_EQ(e().find("Canvas/FailPanel/DebriefStill")->getComponent<Image>()->sprite, aids::kFailStill);
    frames(2);
    Picture fail = shot("aid_debrief");
    const window::UiElement* picture = laidOut("Canvas/FailPanel/DebriefStill");
    ASSERT_NE(picture, nullptr);
    const auto r = picture->rect;
    EXPECT_GT(fail.colours(r.x + 4, r.y + 4, r.width - 8, r.height - 8), 40) << "a picture, not a blank";
    EXPECT_LT(fail.share(r.x + 4, r.y + 4, r.width - 8, r.height - 8, Color::white(), 0.05f), 0.5);
    // The panel still works: "Try again" starts the level again.
    clickWidget("Canvas/FailPanel/Restart");
    EXPECT_TRUE(stepUntil([&] { return !active("Canvas/FailPanel"); }, 10));
}

} // namespace
