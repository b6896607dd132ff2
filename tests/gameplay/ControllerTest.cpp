/*
 * Plays whole stretches of a level and checks what the rules leave behind: which panels show,
 * where the car stands, what was logged or sent, and how many clashes remain. Each test begins
 * with startLevel, then acts by pressing buttons or calling the game object directly, and moves
 * time on through g.driver. A level starts with the engine off, so tests that drive first take the
 * wheel and then rely on the pedal staying down. Later tests add traffic, the app being put away,
 * and the geometry of the camera inside the car.
 */
#include "GameplayFixture.h"

#include "app/Autopilot.h"
#include "core/PrefKeys.h"
#include "gameplay/VehicleChildren.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/render/Render.h"
#include "platform/engine/ui/Widgets.h"
#include "scenes/VehicleModel.h"

#include <functional>

using namespace gameplay_tests;

namespace {

TEST_F(GameplayTest, PauseShowsItsPanelButTimeAndTheCutSceneRunOn) {
    startLevel(1, 2);
    game().Pause();
    EXPECT_TRUE(active("Canvas/PausePanel"));
    EXPECT_TRUE(active("Canvas/AdsPanel"));
    // Pause leaves the time scale at 1, so timers that run on game time, such as the lesson's
    // below, keep counting behind the panel.
    EXPECT_FLOAT_EQ(e().time().timeScale(), 1.0f);
    // The cover lifts after 1.5 + 0.15 s; the extra frame lets a timer that falls due right at
    // that moment take effect.
    g.driver.advance(1.5 + 0.15 + kFrame);
    EXPECT_FALSE(active("Canvas/AdsPanel"));
    // The slow-down lesson still shows its panel 3 s after the start.
    g.driver.runUntil([&] { return active("Canvas/CutScenePanels/panel2"); }, 5);
    // The result of the wait is not checked, but this catches a timeout too: 1.65 s plus the full
    // 5 s would read about 6.65 s, not 3.
    EXPECT_NEAR(e().time().time(), 3 + kFrame, kFrame * 1.01);
    game().Resume();
    EXPECT_FALSE(active("Canvas/PausePanel"));
}

TEST_F(GameplayTest, ThePauseAndFailEventsGoOutOnlyWithANetwork) {
    startLevel(2, 3);
    game().Pause();
    game().LevelFail();
    // The first two calls are made online and send one event each. This later Pause must add
    // nothing to the list.
    e().device().setInternetReachability(engine::NetworkReachability::NotReachable);
    game().Pause();
    g.driver.frames(2);
    std::vector<std::string> names;
    for (auto& ev : g.analytics->events())
        names.push_back(ev);
    // An assert, because names[0] is read next and must exist. That first entry is the Pause
    // event, which carries the mode's name and the level number 3.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_NE(names[0].find("Car_Parking"), std::string::npos);
    EXPECT_NE(names[0].find("3"), std::string::npos);
}

TEST_F(GameplayTest, TheFailSequenceRunsOncePerRun) {
    startLevel(2, 1);
    game().LevelFail();
    g.driver.advance(1);
    game().LevelFail();
    // Timed from the first call: 1 + 0.65 s and a frame. A second call that restarted the sequence
    // would push the panel beyond this point.
    g.driver.advance(0.65 + kFrame);
    EXPECT_TRUE(active("Canvas/FailPanel"));
    EXPECT_EQ(events("_leve_fail_"), 1);
}

// Into the river, Pause at once, Resume once the pause cover lifts: the failed run stays over.
TEST_F(GameplayTest, AfterFallingIntoTheRiverPauseAndResumeDoNotDriveTheCarOn) {
    startLevel(1, 1);
    takeTheWheelAt(6, 40, 90); // on the verge, facing the river on the right
    pedal(1);
    ASSERT_TRUE(g.driver.runUntil([&] { return game().WaterFall->plays() == 1; }, 5));
    g.driver.advance(0.1);
    press("Canvas/PauseBtn");
    g.driver.advance(1.5 + 0.15 + kFrame);
    ASSERT_FALSE(active("Canvas/AdsPanel"));
    obj("Canvas/PausePanel/Resume").getComponent<engine::Button>()->press();
    // The pedal is still down from before the fall, so a run wrongly handed back to the player
    // would carry the car away from here during the next 6 s.
    const engine::Vec3 stopped = car().transform().position();
    g.driver.advance(6);
    EXPECT_LT(engine::Vec3::distance(car().transform().position(), stopped), 0.01f);
    EXPECT_TRUE(active("Canvas/FailPanel"));
    EXPECT_FALSE(active("Canvas/PausePanel"));
    EXPECT_FALSE(active("Canvas/Controlls"));
    EXPECT_EQ(events("_leve_fail_"), 1);
    // A failed run pays nothing. The default of 0 means a key that was never written passes as
    // well.
    EXPECT_EQ(e().prefs().getInt(keys::Coin, 0), 0);
    EXPECT_EQ(e().prefs().getInt(keys::count1, 0), 0);
    // Pause (button or Escape) is not offered over the fail panel.
    obj("Canvas/PauseBtn").getComponent<engine::Button>()->press();
    e().input().pressButton("Cancel");
    g.driver.frames(2);
    EXPECT_FALSE(active("Canvas/PausePanel"));
    EXPECT_FALSE(active("Canvas/AdsPanel"));
    // Still the one pause from before the panel: neither the button nor Cancel has sent a second
    // event.
    EXPECT_EQ(events("_level_pause_"), 1);
}

TEST_F(GameplayTest, APausedCarStandsStillAndTakesNoHitUntilResumed) {
    startLevel(2, 1);
    takeTheWheelAt(5.5f, 12); // lined up behind the parked car to the right of the bay
    pedal(1);
    // Gets the car rolling first, so that Pause has to stop a moving car with the pedal held down.
    g.driver.advance(1.5);
    press("Canvas/PauseBtn");
    const engine::Vec3 paused = car().transform().position();
    // As long as the wait for the hit after Resume, so a car that was not held would have had time
    // to reach the parked one.
    g.driver.advance(8);
    EXPECT_LT(engine::Vec3::distance(car().transform().position(), paused), 0.01f);
    EXPECT_EQ(ClashCounting::clashvalue(e()), 5);
    press("Canvas/PausePanel/Resume");
    EXPECT_TRUE(g.driver.runUntil([&] { return ClashCounting::clashvalue(e()) == 4; }, 8));
}

TEST_F(GameplayTest, ResumeBeforeTheStartButtonLeavesTheEngineOff) {
    startLevel(2, 1);
    g.driver.advance(2);
    press("Canvas/PauseBtn");
    g.driver.advance(2);
    press("Canvas/PausePanel/Resume");
    // Measured after Resume and before the start button: the pedal alone must not move the car, as
    // Resume may only give back an engine that was running.
    const engine::Vec3 start = car().transform().position();
    pedal(1);
    g.driver.advance(2);
    EXPECT_LT(engine::Vec3::distance(car().transform().position(), start), 0.01f);
    // The pedal is not pressed again. The same input that moved nothing before must now carry the
    // car more than 1 m, which shows that the engine was what was lacking.
    takeTheWheel();
    g.driver.advance(2);
    EXPECT_GT(engine::Vec3::distance(car().transform().position(), start), 1.0f);
}

TEST_F(GameplayTest, EscapePausesADrivingLevel) {
    startLevel(2, 2);
    takeTheWheel();
    e().input().pressButton("Cancel");
    g.driver.frames(2);
    EXPECT_TRUE(active("Canvas/PausePanel"));
    EXPECT_EQ(events("_level_pause_"), 1);
}

TEST_F(GameplayTest, WeatherButtonsSwitchRainLightAndSky) {
    startLevel(2, 1);
    auto& light = *game().DirectionalLight;
    auto* flicker = light.gameObject().getComponent<engine::Animation>();
    game().RainBtn();
    EXPECT_TRUE(active("CameraRig/VehicleCam/Rain"));
    EXPECT_FLOAT_EQ(light.intensity, 0.5f);
    EXPECT_TRUE(flicker->enabled());
    EXPECT_EQ(e().renderSettings().skybox, "RainSkybox");
    // The rain falls where the driving camera looks.
    auto* view = game().VehicleCam->getComponent<engine::Camera>();
    // Each streak adds 1 if the camera sees it and 0 if not, so at least 21 must lie in a 16:9
    // view.
    int seen = 0;
    for (auto& streak : obj("CameraRig/VehicleCam/Rain").children())
        seen += view->sees(streak->transform().position(), 0.5f, 16.0f / 9);
    EXPECT_GT(seen, 20);
    // Read while the rain sky is still on, before NightBtn replaces it; the night horizon must
    // have less than half this much blue.
    const engine::Color dayHorizon = e().renderSettings().skyHorizon;
    game().NightBtn();
    EXPECT_FALSE(active("CameraRig/VehicleCam/Rain"));
    EXPECT_FALSE(light.gameObject().activeSelf());
    EXPECT_EQ(e().renderSettings().skybox, "NightSkybox");
    // With the sun off only a faint moon lights the scene: the night is dark.
    EXPECT_LT(e().renderSettings().defaultLight.g, 0.3f);
    EXPECT_LT(e().renderSettings().skyHorizon.b, dayHorizon.b * 0.5f);
    // Day has to clear what both others set: the light object that night switched off, and the
    // dimmed intensity and flicker that came with the rain.
    game().DayBtn();
    EXPECT_TRUE(light.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(light.intensity, 1.0f);
    EXPECT_FALSE(flicker->enabled());
    EXPECT_EQ(e().renderSettings().skybox, "DaySkybox");
}

TEST_F(GameplayTest, TheCameraToggleSwitchesBetweenTheDrivingCameraAndTheVehiclesOwnView) {
    startLevel(2, 1);
    auto* driving = game().VehicleCam->getComponent<engine::Camera>();
    // count tells which view is on: 1 for the vehicle's own, 0 for the driving camera. The two are
    // checked together so that one goes off as the other comes on.
    game().OnButtonClick2();
    EXPECT_EQ(game().count, 1);
    EXPECT_FALSE(driving->enabled());
    EXPECT_TRUE(car().child(1)->activeSelf());
    game().OnButtonClick2();
    EXPECT_EQ(game().count, 0);
    EXPECT_TRUE(driving->enabled());
    EXPECT_FALSE(car().child(1)->activeSelf());
}

TEST_F(GameplayTest, ChangeControlTogglesBetweenButtonsAndWheel) {
    startLevel(2, 1);
    // controlNumb 1 goes with the steering wheel and 0 with the touch buttons; the log line shows
    // that the matching branch ran.
    game().ChangeControl();
    EXPECT_EQ(game().controlNumb, 1);
    EXPECT_TRUE(g.log->contains("ActiveSteering"));
    game().ChangeControl();
    EXPECT_EQ(game().controlNumb, 0);
    EXPECT_TRUE(g.log->contains("Touch Screen"));
}

TEST_F(GameplayTest, RewardsGrantByTheirStoredName) {
    startLevel(2, 1);
    struct Case {
        const char* name;
        const char* sky;
        int controlNumb;
    };
    // Starting from rain makes the first row count: the day sky can then only come from the
    // reward.
    game().RainBtn();
    // The rows run in order on one level and build on each other. Controls leaves the rain sky and
    // turns controlNumb to 1, Camera touches neither field, and the unknown name Nothing must
    // change nothing either.
    const Case cases[] = {{"Day", "DaySkybox", 0},     {"Night", "NightSkybox", 0},
                          {"Rain", "RainSkybox", 0},   {"Controls", "RainSkybox", 1},
                          {"Camera", "RainSkybox", 1}, {"Nothing", "RainSkybox", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game().Rewardname = c.name;
        game().GiveReward();
        EXPECT_EQ(e().renderSettings().skybox, c.sky);
        EXPECT_EQ(game().controlNumb, c.controlNumb);
    }
}

TEST_F(GameplayTest, AskingForARewardWithoutNetworkShowsTheNoticeForTwoSeconds) {
    startLevel(2, 1);
    game().Rewardname = "Day";
    e().device().setInternetReachability(engine::NetworkReachability::NotReachable);
    game().GameplayReward("Night");
    EXPECT_TRUE(active("Canvas/Adnotavailable"));
    // The refused request for Night must not replace the reward name already stored.
    EXPECT_EQ(game().Rewardname, "Day");
    // Looks one frame before the 2 s are up and again one frame later, so the notice can close
    // neither early nor late.
    g.driver.advance(2 - kFrame);
    EXPECT_TRUE(active("Canvas/Adnotavailable"));
    g.driver.frame();
    EXPECT_FALSE(active("Canvas/Adnotavailable"));
}

TEST_F(GameplayTest, TheSignalDisplayShowsRedOverYellowOverGreenAndKeepsItsLastState) {
    startLevel(1, 4);
    auto& lamps = game().Signals;
    engine::GameObject& red = obj("World/Mode1/Level4/TrafficLight/RedSignal");
    engine::GameObject& yellow = obj("World/Mode1/Level4/TrafficLight/YellowSignal");
    engine::GameObject& green = obj("World/Mode1/Level4/TrafficLight/GreenSignal");
    struct Case {
        bool r, y, gr;
        int shown;
    };
    // The order matters for the last row. Row three leaves the display on 2, row four brings it
    // back to 0, and row five, with no lamp lit, must keep that 0.
    const Case cases[] = {{true, true, true, 0},
                          {false, true, true, 1},
                          {false, false, true, 2},
                          {true, false, true, 0},
                          {false, false, false, 0}};
    for (const Case& c : cases) {
        red.setActive(c.r);
        yellow.setActive(c.y);
        green.setActive(c.gr);
        g.driver.frame();
        // Checks all three lamps, so the right one must be on and the other two off.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(lamps[static_cast<std::size_t>(i)]->activeSelf(), i == c.shown)
                << c.r << c.y << c.gr << i;
    }
}

TEST_F(GameplayTest, StartEngineSequenceHandsTheVehicleToThePlayer) {
    startLevel(2, 1);
    g.driver.runUntil([&] { return active("Canvas/StartBtn"); }, 20);
    obj("Canvas/StartBtn").getComponent<engine::Button>()->press();
    EXPECT_FALSE(active("Canvas/StartBtn"));
    EXPECT_TRUE(rules().CarSmoke->activeSelf());
    EXPECT_EQ(game().VehicleCam->getComponent<engine::Animation>()->currentClip(), "CamMovement");
    // Time for the belt button to follow the start button; the assert stops the test here if it
    // has not come, as the steps below depend on it.
    g.driver.advance(0.5 + kFrame);
    ASSERT_TRUE(active("Canvas/SeatBeltBtn"));
    obj("Canvas/SeatBeltBtn").getComponent<engine::Button>()->press();
    EXPECT_FALSE(active("Canvas/SeatBeltBtn"));
    EXPECT_TRUE(active("Canvas/Controlls"));
    EXPECT_TRUE(active("Canvas/MobileDrag"));
    // Counted from the belt press: ReadyToGo has played by 2 s while child 9 is still off, and
    // child 9 is on by 3.5 s.
    g.driver.advance(2 + kFrame);
    EXPECT_EQ(game().ReadyToGo->plays(), 1);
    EXPECT_FALSE(car().child(9)->activeSelf());
    g.driver.advance(1.5);
    EXPECT_TRUE(car().child(9)->activeSelf());
    EXPECT_TRUE(game().bgmusic->activeSelf());
}

} // namespace

#include "platform/traffic/TrafficManager.h"

namespace {

TEST_F(GameplayTest, TrafficStartsWhenTheDrivingSchoolHandsOverAndTheLightCycles) {
    startLevel(1, 4);
    auto* manager = engine::TrafficManager::of(e());
    ASSERT_NE(manager, nullptr);
    // The driving camera returns 1 + 8 + 2 s into the signal lesson.
    g.driver.advance(11 - 2 * kFrame);
    // Two frames short of 11 s there may be no traffic yet; half a second later there must be
    // some.
    EXPECT_EQ(manager->liveVehicles, 0);
    g.driver.advance(0.5);
    EXPECT_GT(manager->liveVehicles, 0);
    EXPECT_EQ(manager->player.get(), &car());
    // The light shows each of its lamps in turn, and the display follows.
    bool sawGreen = false;
    g.driver.runUntil(
        [&] {
            // Kept once true, and the run stops on that very frame, so the check below sees the
            // red lamp at the moment green shows.
            sawGreen = sawGreen || game().Signals[2]->activeSelf();
            return sawGreen;
        },
        20);
    EXPECT_TRUE(sawGreen);
    EXPECT_FALSE(game().Signals[0]->activeSelf());
}

} // namespace

namespace {

TEST_F(GameplayTest, CarParkingLevelFourRefreshesTheDisplayButHasNoLampsToShow) {
    startLevel(2, 4);
    g.driver.advance(1);
    for (auto& lamp : game().Signals)
        EXPECT_FALSE(lamp->activeSelf());
}

TEST_F(GameplayTest, TheLevelHoldsStillWhileThePhoneHasTheAppAway) {
    startLevel(2, 1);
    e().activeScene().createObject("Autopilot").addComponent<app::Autopilot>();
    const engine::Vec3 start = car().transform().position();
    // The car must really be on its way, more than 5 m from the start, or standing still later
    // would prove nothing.
    ASSERT_TRUE(g.driver.runUntil(
        [&] { return engine::Vec3::distance(car().transform().position(), start) > 5; }, 30));
    e().notifyApplicationPause(true);
    // One frame for the pause to take hold before the position is noted. After that the match must
    // be exact, with no tolerance for creeping.
    g.driver.frame();
    const engine::Vec3 at = car().transform().position();
    const int hits = ClashCounting::clashvalue(e());
    g.driver.advance(10);
    EXPECT_EQ(car().transform().position(), at);
    EXPECT_EQ(ClashCounting::clashvalue(e()), hits);
    e().notifyApplicationPause(false);
    g.driver.advance(1);
    EXPECT_GT(engine::Vec3::distance(car().transform().position(), at), 0.5f) << "it drives on";
}

} // namespace

// Settings holds the car as Pause does, and only one of them shows: Settings opened from the
// Pause panel takes its place and OK brings it back; opened while driving, OK drives on.
TEST_F(GameplayTest, OneDialogAtATimeAndSettingsHoldsTheCarAsPauseDoes) {
    startLevel(2, 1);
    takeTheWheelAt(0, -15);
    pedal(1);
    // First the Pause panel, then Settings; (true, true) would mean two dialogs at once.
    auto shown = [&] { return std::pair{active("Canvas/PausePanel"), active("Canvas/SettingPanel1")}; };
    auto movesOver = [&](double seconds) {
        const engine::Vec3 from = car().transform().position();
        g.driver.advance(seconds);
        // The straight distance between start and end. The pedal stays down for the whole test, so
        // a small value means the car is being held, not that nobody is driving.
        return engine::Vec3::distance(car().transform().position(), from);
    };
    press("Canvas/SettingsBtn");
    EXPECT_EQ(shown(), std::pair(false, true));
    EXPECT_LT(movesOver(2), 0.01f) << "Settings holds the car";
    // Pause over an open Settings takes its place. Settings is then opened again from the Pause
    // panel, so OK has a panel to go back to.
    press("Canvas/PauseBtn");
    EXPECT_EQ(shown(), std::pair(true, false));
    press("Canvas/SettingsBtn");
    EXPECT_EQ(shown(), std::pair(false, true));
    press("Canvas/SettingPanel1/Ok");
    EXPECT_EQ(shown(), std::pair(true, false)) << "back to the Pause panel it was opened from";
    EXPECT_LT(movesOver(2), 0.01f);
    press("Canvas/PausePanel/Resume");
    EXPECT_EQ(shown(), std::pair(false, false));
    EXPECT_GT(movesOver(2), 1.0f);
    // This time Settings is opened while driving, so OK must close it without bringing up the
    // Pause panel.
    press("Canvas/SettingsBtn");
    EXPECT_LT(movesOver(1), 0.01f);
    press("Canvas/SettingPanel1/Ok");
    EXPECT_EQ(shown(), std::pair(false, false));
    EXPECT_GT(movesOver(2), 1.0f) << "OK drives on";
}

// Once the run has failed or the car has parked, the HUD's buttons take no tap: no panel opens
// under the end panel, the view and the horn stay as they were.
TEST_F(GameplayTest, AfterTheRunEndsTheHudAnswersNoTap) {
    for (bool parks : {false, true}) {
        SCOPED_TRACE(parks ? "parked" : "failed");
        startLevel(2, 1);
        takeTheWheelAt(0, -15);
        if (parks)
            enter(obj("World/Mode2/Level1/Finish"));
        else
            for (int i = 0; i < 5; ++i)
                hit(prop("onetouch"));
        // Both ways of ending must have worked before the taps mean anything. The clash value
        // starts at 5, so it takes five hits to fail.
        ASSERT_TRUE(game().runOver());
        // Taps come 0.2 s after the end and again at 4.2 s, long after the fail panel is due, so
        // both the closing sequence and the finished state are covered.
        for (double wait : {0.2, 4.0}) {
            g.driver.advance(wait);
            // Read afresh for each round, so a camera tap that got through shows as a difference
            // within that round.
            const int view = game().count;
            for (const char* hud :
                 {"Canvas/SettingsBtn", "Canvas/CameraBtn", "Canvas/HornBtn", "Canvas/PauseBtn"})
                if (auto* b = obj(hud).getComponent<engine::Button>())
                    b->press();
            g.driver.frame();
            EXPECT_FALSE(active("Canvas/SettingPanel1"));
            EXPECT_FALSE(active("Canvas/PausePanel"));
            EXPECT_EQ(game().count, view);
            EXPECT_FALSE(game().horn && game().horn->isPlaying());
        }
    }
}

// Whether the segment from `a` to `b` (world) passes through the unit box of `o`'s mesh.
bool segmentThroughBox(const engine::GameObject& o, engine::Vec3 a, engine::Vec3 b) {
    // In the object's own space the box spans -0.5 to 0.5 on every axis, whatever its turn, scale
    // or place in the world.
    const engine::Vec3 p = o.transform().inverseTransformPoint(a), q = o.transform().inverseTransformPoint(b);
    // Fractions of the way from a to b. Starting at 0 and 1 keeps the test to the segment, not the
    // endless line through it.
    float enter = 0, leave = 1;
    const float from[] = {p.x, p.y, p.z}, to[] = {q.x, q.y, q.z};
    for (int axis = 0; axis < 3; ++axis) {
        const float d = to[axis] - from[axis];
        // The segment hardly moves along this axis, and dividing by d would blow up. It misses if
        // it lies outside the slab; otherwise this axis sets no limit.
        if (std::abs(d) < 1e-6f) {
            if (std::abs(from[axis]) > 0.5f)
                return false;
            continue;
        }
        // Where the segment crosses the two faces: from -2 to 2, d is 4 and the crossings are 1.5
        // / 4 = 0.375 and 2.5 / 4 = 0.625. A negative d gives them in reverse, hence the swap.
        float t0 = (-0.5f - from[axis]) / d, t1 = (0.5f - from[axis]) / d;
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    // The box is hit only if the spans of all axes overlap. If a second axis runs from 0 to 4, its
    // span ends at 0.125, before the first begins at 0.375, so that is a miss. Just touching
    // counts as a hit.
    return enter <= leave;
}

// The camera button's own view, for every vehicle: from the driver's eye the road ahead shows
// with nothing of the car in the way, and the bonnet keeps to the foot of the picture.
TEST_F(GameplayTest, TheOwnViewShowsTheRoadAheadOverTheBonnetForEveryVehicle) {
    for (int vehicle = 1; vehicle <= 5; ++vehicle) {
        SCOPED_TRACE("vehicle " + std::to_string(vehicle));
        startLevel(2, 1, vehicle);
        takeTheWheel();
        press("Canvas/CameraBtn");
        g.driver.frame();
        engine::Camera* view = engine::Camera::current(e());
        ASSERT_TRUE(view);
        // All the measurements below are taken from this camera, so it must be the car's own and
        // not the driving camera.
        ASSERT_EQ(&view->gameObject(), car().child(gameplay::vehicleChild::OwnView));
        const engine::Vec3 eye = view->transform().position(), ahead = car().transform().forward();
        const engine::Vec3 road = car().transform().position() + ahead * 25.0f;
        const float aspect = 16.0f / 9;
        // y grows from the foot of the picture upwards, and a positive z means the point lies in
        // front of the camera.
        const engine::Vec3 onScreen = view->viewportPoint(road, aspect);
        EXPECT_GT(onScreen.z, 0);
        EXPECT_GT(onScreen.y, 0.25f) << "the road 25 m ahead is above the bonnet";
        EXPECT_LT(onScreen.y, 0.6f);
        // Counted so that the walk cannot pass by finding nothing: at least six boxes must have
        // been tested.
        int boxes = 0;
        // A std::function, because the lambda calls itself for each child and so needs a name it
        // can capture.
        std::function<void(engine::GameObject&)> visit = [&](engine::GameObject& o) {
            if (auto* mesh = o.getComponent<engine::MeshRenderer>();
                mesh && mesh->shape == engine::MeshShape::Box) {
                ++boxes;
                EXPECT_FALSE(segmentThroughBox(o, eye, road)) << o.path() << " is in the way";
            }
            for (std::size_t i = 0; i < o.childCount(); ++i)
                visit(*o.child(i));
        };
        visit(*car().find("Model"));
        EXPECT_GT(boxes, 5);
        // Vehicles count from 1 and the table from 0, so vehicle 5 reads entry 4.
        const scenes::VehicleShape& shape = scenes::kDrivenVehicles[static_cast<std::size_t>(vehicle - 1)];
        // The middle of the body's front edge, at full body height above the ground clearance and
        // half its length ahead.
        const engine::Vec3 bonnetTip =
            car().transform().transformPoint({0, shape.clearance + shape.size.y, shape.size.z * 0.5f});
        EXPECT_LT(view->viewportPoint(bonnetTip, aspect).y, 0.2f) << "the bonnet at the foot at most";
    }
}
