// What a phone's GPU is asked per frame, counted rather than timed so that it holds on any GPU:
// every scene's frame is at most 120 draw calls and 60,000 triangles, and a screen that does not
// change draws nothing.

#include "app/Autopilot.h"
#include "core/CurrentSelection.h"
#include "gameplay/GamePlay2.h"
#include "menu/Mainmenu2.h"
#include "scenes/Scenes.h"
#include "window/GameWindowFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::GameWindowFixture;

namespace {

constexpr long kMostDraws = 120, kMostTriangles = 60000;

class DrawBudget : public GameWindowFixture {
protected:
    void SetUp() override {
        startGame();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(stepUntil([&] { return e().activeScene().name() == scenes::kMainMenuScene; }, 20));
    }
    /// Draws `n` frames; the most draws and triangles of any of them.
    window::DrawCounts most(int n) {
        window::DrawCounts m;
        for (int i = 0; i < n; ++i) {
            window->frame();
            const window::DrawCounts c = window->drawCounts();
            m = {std::max(m.draws, c.draws), std::max(m.triangles, c.triangles)};
        }
        return m;
    }
    void expectWithinBudget(const std::string& scene, int n = 60) {
        const window::DrawCounts m = most(n);
        EXPECT_GT(m.draws, 0) << scene << " is drawn";
        EXPECT_LE(m.draws, kMostDraws) << scene;
        EXPECT_LE(m.triangles, kMostTriangles) << scene;
    }
    /// Frames in which something was drawn, of `n`.
    int drawnFrames(int n) {
        const int before = window->picturesDrawn();
        frames(n);
        return window->picturesDrawn() - before;
    }
    void level(int mode, int number) {
        Mainmenu2::modeno(e()) = mode;
        Mainmenu2::levelNo(e()) = number;
        Mainmenu2::carNumber(e()) = 1;
        e().scenes().loadScene(scenes::kGameplayScene);
        ASSERT_TRUE(stepUntil([&] { return e().activeScene().name() == scenes::kGameplayScene; }, 20));
        e().activeScene().createObject("Autopilot").addComponent<app::Autopilot>();
        wait(16); // past the intro: the car is under way
        settle();
    }
};

TEST_F(DrawBudget, TheMenuWithinItAndStillAtRest) {
    clickWidget("MainMenu/StartPanel/StartButton");
    ASSERT_TRUE(stepUntil([&] { return active("MainMenu/MainMenuPanel/IntroButtons/ContinueButton"); }, 10));
    // The start panel lets the intro's flight show through, and the intro moves.
    expectWithinBudget("the menu with its intro");
    clickWidget("MainMenu/MainMenuPanel/IntroButtons/ContinueButton");
    ASSERT_TRUE(stepUntil([&] { return active("MainMenu/MainMenuPanel/PlayButton"); }, 10));
    wait(2);
    frames(30); // the press's look fades in real time
    EXPECT_EQ(drawnFrames(60), 0) << "the menu at rest waits for a press: nothing moves";
    clickWidget("MainMenu/MainMenuPanel/PlayButton");
    ASSERT_TRUE(stepUntil([&] { return active("MainMenu/GaragePanel/SelectButton"); }, 15));
    expectWithinBudget("the garage, its vehicle turning");
}

TEST_F(DrawBudget, TheBusiestLevelWithinIt) {
    level(1, 4);
    expectWithinBudget("driving school level 4");
    // The pause holds the player's car but not the game's clock: the traffic, the walkers and
    // the signals go on behind the panel, so it is drawn.
    GamePlay2::Instance(e())->Pause();
    expectWithinBudget("driving school level 4 paused");
    level(2, 1);
    expectWithinBudget("car parking level 1");
    // The last garage by night: its pillars, ramp and walls, the lamps lit with their pools.
    core::selection(e()).levelId = "garage:12";
    level(2, core::kLevelFromData);
    expectWithinBudget("garage:12 at night");
}

TEST_F(DrawBudget, TheZigZagWithinItAndItsStartScreenStill) {
    e().scenes().loadScene(scenes::kZigZagScene);
    ASSERT_TRUE(stepUntil([&] { return e().activeScene().name() == scenes::kZigZagScene; }, 20));
    wait(2);
    frames(3);
    EXPECT_EQ(drawnFrames(30), 0) << "the start screen waits for a press";
    clickWidget("Canvas/StartScreen/TapToStart");
    expectWithinBudget("the zig-zag run");
}

} // namespace
