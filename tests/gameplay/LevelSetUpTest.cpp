/*
 * Starts the gameplay scene from a chosen mode, level and vehicle and checks which objects are on,
 * when the intro sequences reach each stage, and what moving on or restarting does. The tests go
 * through startLevel, which stores the selection, loads the scene and runs one frame, so a
 * sequence begun on that frame is already one frame old when a test first reads the clock. The
 * timing tests then run the simulated clock until an object changes and compare the elapsed
 * seconds with a table, within just over one frame.
 */
#include "GameplayFixture.h"

#include "gameplay/LevelTimings.h"

using namespace gameplay_tests;

namespace {

TEST_F(GameplayTest, DrivingSchoolLevelThreeActivatesOnlyItsLevelAndPlacesTheVehicle) {
    startLevel(1, 3);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(active("World/Mode1/Level" + std::to_string(i)), i == 3) << i;
        // Level numbers repeat across the modes, so the other mode's level 3 has to stay off as
        // well.
        EXPECT_FALSE(active("World/Mode2/Level" + std::to_string(i)));
    }
    EXPECT_TRUE(active("World/Ground"));
    EXPECT_EQ(car().name(), "Car1");
    EXPECT_EQ(car().transform().position(), obj("World/Mode1/Level3/Start").transform().position());
    EXPECT_EQ(obj("Canvas/LevelInfo/LevelLabel").getComponent<engine::Text>()->text, "3");
    // The chosen vehicle number is logged; startLevel was given none here, so it is the default 1.
    EXPECT_TRUE(g.log->contains("1"));
}

TEST_F(GameplayTest, EachVehicleNumberActivatesItsVehicleOnly) {
    for (int n = 1; n <= 5; ++n) {
        startLevel(2, 1, n);
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(active("Vehicles/Car" + std::to_string(i)), i == n);
    }
}

TEST_F(GameplayTest, DrivingSchoolCutScenesFollowTheirTable) {
    // Seconds from the start of the sequence, each including the ones before. For level 1 the
    // panel comes at 2, goes at 2 + 11 = 13, and the start button comes at 13 + 2 + 2.5 = 17.5.
    struct Case {
        double panelOn, panelOff, startButton;
    };
    // First wait; + second wait; + third wait + 2.5 s.
    const Case cases[] = {{2, 13, 17.5}, {3, 15, 22.5}, {3, 13, 18.5}, {1, 9, 13.5}, {1, 8, 17.5}};
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        startLevel(1, level);
        const std::string n = std::to_string(level);
        const Case& c = cases[level - 1];
        EXPECT_TRUE(active("CutScenes/cutscene" + n));
        EXPECT_TRUE(active("Canvas/blackbar"));
        EXPECT_FALSE(active("Canvas/CutScenePanels/panel" + n));
        double t0 = e().time().time() - kFrame; // the sequence began on the first frame
        // The result is not checked here because the next line does it: if the panel never showed,
        // the 30 s limit would run out and the elapsed time would be far from the table's.
        g.driver.runUntil([&] { return active("Canvas/CutScenePanels/panel" + n); }, 30);
        EXPECT_NEAR(e().time().time() - t0, c.panelOn, kFrame * 1.01);
        g.driver.runUntil([&] { return !active("Canvas/CutScenePanels/panel" + n); }, 30);
        EXPECT_NEAR(e().time().time() - t0, c.panelOff, kFrame * 1.01);
        g.driver.runUntil([&] { return active("Canvas/StartBtn"); }, 30);
        EXPECT_NEAR(e().time().time() - t0, c.startButton, kFrame * 1.01);
        EXPECT_FALSE(active("CutScenes/cutscene" + n));
        EXPECT_FALSE(active("Canvas/blackbar"));
    }
}

TEST_F(GameplayTest, CarParkingIntrosShowTheStartButtonAfterCameraCoverAndJerk) {
    // Camera wait, black cover and jerk added up, in seconds: level 1 gives 6 + 1 + 3 = 10.
    const double startButton[] = {6 + 1 + 3, 8 + 1 + 3, 8 + 1 + 3, 11 + 1 + 3, 10.5 + 1 + 3};
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        startLevel(2, level);
        const std::string cam = "World/Mode2/Level" + std::to_string(level) + "/IntroCam";
        EXPECT_TRUE(active(cam));
        const double t0 = e().time().time() - kFrame;
        g.driver.runUntil([&] { return active("Canvas/BlackScreen"); }, 30);
        // Taking off the 1 + 3 s that follow leaves the camera wait alone, so level 1's cover is
        // due at 10 - 4 = 6 s.
        EXPECT_NEAR(e().time().time() - t0, startButton[level - 1] - 4, kFrame * 1.01);
        // The intro camera is still on when the cover appears and off once it has lifted, so the
        // change of view is hidden behind the black.
        EXPECT_TRUE(active(cam));
        g.driver.runUntil([&] { return !active("Canvas/BlackScreen"); }, 30);
        EXPECT_FALSE(active(cam));
        g.driver.runUntil([&] { return active("Canvas/StartBtn"); }, 30);
        EXPECT_NEAR(e().time().time() - t0, startButton[level - 1], kFrame * 1.01);
    }
}

TEST_F(GameplayTest, TheTimingTablesMatchTheLevelsTheScenesHold) {
    EXPECT_EQ(gameplay::kCutScenes.size(), 5u);
    EXPECT_EQ(gameplay::kIntroCameraWaits.size(), 5u);
    startLevel(2, 1);
    EXPECT_EQ(game().CutSceneCams.size(), 5u);
    EXPECT_EQ(game().FinishPositions.size(), 5u);
    EXPECT_EQ(LevelSelection::Instance(e())->Mode1Levels.size(), 5u);
    EXPECT_EQ(LevelSelection::Instance(e())->PlayerPosMode2.size(), 5u);
}

TEST_F(GameplayTest, NextRaisesTheLevelAndReloadsButOnLevelFiveGoesHome) {
    startLevel(2, 2);
    // A reload keeps the scene name "Gameplay", so only the load count can show that it happened.
    const int loads = e().scenes().loadsCompleted();
    LevelSelection::Instance(e())->NextBtnAds();
    EXPECT_TRUE(LevelSelection::Instance(e())->CmpAdsPnl->activeSelf());
    g.driver.advance(1.5 + 0.1 + kFrame);
    EXPECT_EQ(Mainmenu2::levelNo(e()), 3);
    EXPECT_EQ(e().activeScene().name(), "Gameplay");
    EXPECT_EQ(e().scenes().loadsCompleted(), loads + 1);

    // Level 5 is the last one: the number stays at 5 instead of rising to 6, and the menu is
    // loaded in place of the gameplay scene.
    startLevel(2, 5);
    LevelSelection::Instance(e())->NextBtnAds();
    g.driver.advance(1.5 + 0.1 + kFrame);
    EXPECT_EQ(e().activeScene().name(), "MainMenu");
    EXPECT_EQ(Mainmenu2::levelNo(e()), 5);
}

TEST_F(GameplayTest, TheHitLabelShowsFiveOnEveryStart) {
    startLevel(2, 1);
    // Zero is what five hits leave behind, so the 5 read after the restart can only have been set
    // by the new start.
    ClashCounting::clashvalue(e()) = 0;
    game().Restart();
    g.driver.frames(2);
    EXPECT_EQ(ClashCounting::clashvalue(e()), 5);
    EXPECT_EQ(obj("Canvas/HitCounter/HitLabel").getComponent<engine::Text>()->text, "5");
}

} // namespace
