/*
 * Checks how the vehicle, its controls and the level's rules act on one another: speed checks,
 * engine, top speed, control type, reverse beep, dashboard pictures, brake drag and the camera
 * reward. A test starts a level, acts through the game's methods, button presses or the input
 * axis, and reads the outcome from the vehicle's components or the scene's objects. Effects of
 * button presses and rule calls are read at once, while those that build up during play are read
 * after frames have run.
 */
#include "GameplayFixture.h"

#include "gameplay/DashboardExtensions.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/vehicle/DriverControls.h"
#include "platform/vehicle/DrivingCamera.h"
#include "platform/vehicle/VehicleController.h"

#include <cmath>

using namespace gameplay_tests;

namespace {

class VehicleRulesTest : public GameplayTest {
protected:
    // Looked up on every call, because a new start can make another vehicle the active one and a
    // kept reference would still mean the old one.
    engine::VehicleController& controller() { return *car().getComponent<engine::VehicleController>(); }
    /// Gives the vehicle a velocity that reads back as `kmh`, exactly for the whole numbers the
    /// limits are.
    void setSpeed(float kmh) {
        auto* body = car().getComponent<engine::Rigidbody>();
        // A little sideways drift gives enough different lengths for one to round exactly.
        for (int j = 0; j < 400; ++j) {
            const float side = static_cast<float>(j) * 1e-3f;
            // The forward part that keeps the whole velocity at kmh / 3.6 metres per second, about
            // 9.72 for 35 km/h. Clamping at zero keeps the root real when the drift alone is more
            // than a very low speed.
            float forward = std::sqrt(std::max(0.0f, kmh * kmh / (3.6f * 3.6f) - side * side));
            for (int i = 0; i < 8; ++i) {
                // Tries the four floats just above the computed value, then steps back down to
                // that value, looking for one whose speed reads back exactly.
                forward = std::nextafter(forward, i < 4 ? 1e9f : -1e9f);
                body->setVelocity({side, 0, forward});
                if (controller().currentSpeed() == kmh)
                    return;
            }
        }
        // A whole number sits on a limit, so a near miss would test the wrong side and has to
        // fail. Other speeds, such as 14.99, carry on with the last velocity tried, which is close
        // enough.
        if (std::floor(kmh) == kmh)
            FAIL() << "no velocity reads as " << kmh;
    }
};

TEST_F(VehicleRulesTest, SpeedChecksJudgeAtAndAroundTheirLimits) {
    struct Case {
        const char* tag;
        float kmh;
        int good, bad; // feedback shown
    };
    // No float velocity reads as exactly 15 km/h, so the stop check is tested just around it.
    const Case cases[] = {{"Act", 14.99f, 1, 0},    {"Act", 15.01f, 0, 1},   {"Actslow", 34, 1, 0},
                          {"Actslow", 35, 0, 0},    {"Actslow", 36, 0, 1},   {"Actslow", 33.9f, 1, 0},
                          {"Actslow", 35.9f, 0, 0}, {"Actslow", 36.1f, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + std::to_string(c.kmh));
        // A new start for each case, so that feedback shown for one speed cannot answer for the
        // next.
        startLevel(1, 1);
        setSpeed(c.kmh);
        engine::GameObject& check = prop(c.tag, true);
        enter(check);
        // "Actslow" has a silent band: 34 earns the good feedback, 35 and 35.9 show neither, and
        // 36 shows the bad one.
        EXPECT_EQ(active("Canvas/GoodFeedback"), c.good == 1);
        EXPECT_EQ(active("Canvas/NotGoodFeedback"), c.bad == 1);
        // An "Act" check works once: entering it switches its box collider off whether the result
        // was good or bad. An "Actslow" check stays on.
        EXPECT_EQ(check.getComponent<engine::BoxCollider>()->enabled(), std::string(c.tag) != "Act");
    }
}

TEST_F(VehicleRulesTest, TheEngineIsStoppedAtTheStartAndByPauseAndStartedByResumeAndStartCar) {
    startLevel(2, 1);
    EXPECT_FALSE(controller().engineRunning());
    game().startCar();
    EXPECT_TRUE(controller().engineRunning());
    game().Pause();
    EXPECT_FALSE(controller().engineRunning());
    game().Resume();
    EXPECT_TRUE(controller().engineRunning());
}

TEST_F(VehicleRulesTest, CarParkingCapsTheTopSpeedAt35) {
    startLevel(1, 1, 3);
    // Read in driving school, where the cap does not apply. It has to differ from 35, or the check
    // after the second start would prove nothing.
    const float own = controller().topSpeed;
    EXPECT_NE(own, 35);
    startLevel(2, 1, 3);
    g.driver.frame();
    EXPECT_EQ(controller().topSpeed, 35);
}

TEST_F(VehicleRulesTest, ChangeControlSetsTheOnScreenControlType) {
    startLevel(2, 1);
    auto& controls = engine::DriverControls::of(e());
    game().ChangeControl();
    EXPECT_EQ(controls.controlType(), engine::ControlType::SteeringWheel);
    game().ChangeControl();
    EXPECT_EQ(controls.controlType(), engine::ControlType::TouchButtons);
}

TEST_F(VehicleRulesTest, TheControlSwitchTakesOnePressAfterARestart) {
    startLevel(2, 1);
    // Obtained from the engine, and still read after the restart has loaded the scene again.
    auto& controls = engine::DriverControls::of(e());
    press("Canvas/SettingsBtn");
    press("Canvas/SettingPanel1/Controls");
    EXPECT_EQ(controls.controlType(), engine::ControlType::SteeringWheel);
    press("Canvas/SettingPanel1/Ok");
    press("Canvas/PauseBtn");
    // Pausing first brings up an ad panel; the wait lets it close before Restart is pressed.
    g.driver.advance(2);
    const int loads = e().scenes().loadsCompleted();
    press("Canvas/PausePanel/Restart");
    ASSERT_TRUE(g.driver.runUntil([&] { return e().scenes().loadsCompleted() > loads; }, 2));
    g.driver.frame();
    // The chosen control type outlasts the reload.
    EXPECT_EQ(controls.controlType(), engine::ControlType::SteeringWheel);
    press("Canvas/SettingsBtn");
    press("Canvas/SettingPanel1/Controls");
    // One press must move on from the type in use. If the switch had started over with the scene,
    // this press would choose the steering wheel again and seem to do nothing.
    EXPECT_EQ(controls.controlType(), engine::ControlType::TouchButtons);
}

// The beep follows the car however reverse is chosen: on the keys here.
TEST_F(VehicleRulesTest, TheReverseBeepStopsWhenTheCarStopsGoesForwardOrTheRunEnds) {
    startLevel(1, 1);
    takeTheWheelAt(0, 40, 90); // across the road, the river behind
    auto& beep = *game().ReverseBeep;
    pedal(-1);
    g.driver.advance(0.4);
    EXPECT_TRUE(beep.isPlaying());
    pedal(0);
    // The car rolls on after the pedal is let go, so silence is expected only once it has all but
    // stopped and a further frame has run.
    ASSERT_TRUE(g.driver.runUntil([&] { return controller().currentSpeed() < 0.1f; }, 5));
    g.driver.frame();
    EXPECT_FALSE(beep.isPlaying());
    pedal(-1);
    g.driver.advance(0.4);
    EXPECT_TRUE(beep.isPlaying());
    pedal(1);
    // Pressing forward while rolling back does not change direction at once, so the test waits for
    // first gear instead of a fixed time.
    ASSERT_TRUE(g.driver.runUntil([&] { return controller().gear() == engine::Gear::First; }, 5));
    g.driver.frame();
    EXPECT_FALSE(beep.isPlaying());
    // Back into the river: the beep lasts until the run fails.
    pedal(-1);
    // The first play of WaterFall marks the fall into the river. The beep goes on from there and
    // is silent 1.5 s and a frame later.
    ASSERT_TRUE(g.driver.runUntil([&] { return game().WaterFall->plays() == 1; }, 8));
    EXPECT_TRUE(beep.isPlaying());
    g.driver.advance(1.5 + kFrame);
    EXPECT_FALSE(beep.isPlaying());
}

TEST_F(VehicleRulesTest, DashboardButtonsBeepAndShowTheirPictures) {
    startLevel(2, 1);
    // Hides the fixture's press within this test: it takes the short name under Canvas/Controlls
    // and does not check whether the button accepted the press.
    auto press = [&](const char* name) {
        obj(std::string("Canvas/Controlls/") + name).getComponent<engine::Button>()->press();
    };
    auto sprite = [&](const char* name) {
        return obj(std::string("Canvas/Controlls/") + name).getComponent<engine::Image>()->sprite;
    };
    // Switches the controls on by hand instead of playing through the intro.
    obj("Canvas/Controlls").setActive(true);
    press("Gear");
    EXPECT_TRUE(game().ReverseBeep->isPlaying());
    press("Gear");
    EXPECT_FALSE(game().ReverseBeep->isPlaying());

    // Three presses make one round: the first two both show the lit picture and the third shows
    // the dark one.
    const char* headlights[] = {"HeadlightOn", "HeadlightOn", "HeadlightOff"};
    for (const char* expected : headlights) {
        press("Headlight");
        EXPECT_EQ(sprite("Headlight"), expected);
    }

    press("LeftIndi");
    EXPECT_EQ(controller().indicators(), engine::Indicators::Left);
    EXPECT_EQ(sprite("LeftIndi"), "LeftIndicator");
    EXPECT_EQ(sprite("RightIndi"), "RightOff");
    // Pressing the other side switches straight over and darkens the first; pressing the lit side
    // again, as below, turns the indicators off.
    press("RightIndi");
    EXPECT_EQ(sprite("RightIndi"), "RightIndicator");
    EXPECT_EQ(sprite("LeftIndi"), "LeftOff");
    press("RightIndi");
    EXPECT_EQ(controller().indicators(), engine::Indicators::Off);
    EXPECT_EQ(sprite("RightIndi"), "RightOff");
}

TEST_F(VehicleRulesTest, AFullyPressedBrakeGivesDragThreeAndLettingGoGivesNone) {
    startLevel(2, 1);
    obj("Canvas/Controlls").setActive(true);
    auto* pedal = obj("Canvas/Controlls/Brake").getComponent<BrakePedal>();
    auto* body = car().getComponent<engine::Rigidbody>();
    // The pedal travels over several frames, and the drag changes only at the ends of its way:
    // still 0 after 5 frames, 3 by 15. On release it stays 3 at 5 frames and is back to 0 by 15.
    pedal->setHeld(true);
    g.driver.frames(5); // half way down: nothing yet
    EXPECT_EQ(body->drag, 0);
    g.driver.frames(10);
    EXPECT_EQ(body->drag, 3);
    pedal->setHeld(false);
    g.driver.frames(5);
    EXPECT_EQ(body->drag, 3); // in between it keeps its value
    g.driver.frames(10);
    EXPECT_EQ(body->drag, 0);
}

TEST_F(VehicleRulesTest, ACameraRewardMovesTheDrivingCameraToItsNextMode) {
    startLevel(2, 1);
    auto* cam = game().VehicleCam->getComponent<engine::DrivingCamera>();
    // Names the reward by hand, in place of the button and the ad view that lead to it in play;
    // GiveReward then acts on this name.
    game().Rewardname = "Camera";
    game().GiveReward();
    EXPECT_EQ(cam->mode, engine::CameraMode::FarChase);
    EXPECT_EQ(game().count, 0); // the own-view toggle is separate
}

} // namespace
