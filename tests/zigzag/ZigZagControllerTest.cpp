/*
 * Plays the zig-zag controller `c` and its vehicle through runs in a test engine, checking score,
 * speed, freezes, steering, run end and the objects that follow the vehicle. A test assigns
 * `configure` where it needs other settings, calls load(), then acts through direct calls,
 * messages sent by name or button presses. Stepping the driver lets effects tied to frames or
 * delays appear. The saved `TurnPanel` value matters to timing: unless it is 1 before the start,
 * the turn instruction freezes the run shortly after the first click.
 */
#include "ZigZagFixture.h"

using namespace zigzag_test;

namespace {

class ZigZagControllerTest : public ZigZagFixture {
protected:
    void SetUp() override {
        ZigZagFixture::SetUp();
        // Set ahead of load(), which the tests call themselves, so that the scene they load has a
        // `player` to steer and kill.
        withVehicle = true;
    }
    // Brings a run to the point where time moves: the click puts the start screen away and sets
    // the time scale to 1. Without the frame in between, the click would come before the screen it
    // dismisses.
    void runFrozenStartAway() {
        load();
        t.driver.frame(); // the start screen comes up on the frame after start
        c->Clicked();
    }
};

TEST_F(ZigZagControllerTest, ScoreLabelAndOneSpeedUpPerChange) {
    configure = [](ZIRGameController& z) { z.levelUpMessages = {"FASTER"}; };
    load();
    EXPECT_EQ(c->scoreText->getComponent<engine::Text>()->text, "0$");
    // The start plays the speed-up message and sound once, without changing the speed.
    EXPECT_EQ(text(c->messageObject, "Base/Text"), "FASTER");
    EXPECT_FLOAT_EQ(c->gameSpeed, 1);

    c->soundLevelUp = "up";
    // A step costs 500 points, so 1200 leaves 700 in increaseCount. That would cover another step,
    // yet a single change raises the speed just once, by 0.1.
    c->gameObject().sendMessage("ChangeScore", 1200.0); // a by-name value reaches the int as 1200
    EXPECT_EQ(c->score, 1200);
    EXPECT_EQ(c->scoreText->getComponent<engine::Text>()->text, "1200$");
    EXPECT_TRUE(c->scoreText->getComponent<engine::Animation>()->isPlaying("Pop"));
    EXPECT_EQ(c->increaseCount, 700);
    EXPECT_FLOAT_EQ(c->gameSpeed, 1.1f);
    EXPECT_FLOAT_EQ(timeScale(), 1.1f);
    EXPECT_EQ(audio->lastOneShot(), "up");

    c->ChangeScore(10); // the 700 left over count towards the next step
    EXPECT_FLOAT_EQ(c->gameSpeed, 1.2f);
    EXPECT_EQ(c->increaseCount, 210);
    // 210 + 289 = 499 is one point short of a step; the next point completes 500, raises the speed
    // and leaves 0.
    c->ChangeScore(289);
    EXPECT_FLOAT_EQ(c->gameSpeed, 1.2f);
    c->ChangeScore(1);
    EXPECT_FLOAT_EQ(c->gameSpeed, 1.3f);
    EXPECT_EQ(c->increaseCount, 0);

    c->LevelUp(); // by name: the speed rises, the count stays
    EXPECT_FLOAT_EQ(c->gameSpeed, 1.4f);
    EXPECT_EQ(c->increaseCount, 0);
}

TEST_F(ZigZagControllerTest, ReachingTheTargetWinsAtOnceWithoutSpeedUp) {
    configure = [](ZIRGameController& z) { z.scoreToWin = 1000; };
    load();
    prefs().setInt("Money", 40);
    // 1000 points would also pay for a speed step, so a speed still at 1 shows that the win takes
    // precedence. The payout adds the score to the saved money: 40 + 1000 = 1040.
    c->ChangeScore(1000);
    EXPECT_TRUE(c->isGameOver);
    EXPECT_FLOAT_EQ(c->gameSpeed, 1);
    EXPECT_TRUE(player->isVictorious);
    EXPECT_TRUE(c->victoryCanvas->activeSelf());
    EXPECT_EQ(text(c->victoryCanvas, "Base/TextScore"), "1000");
    EXPECT_EQ(prefs().getInt("Money"), 1040);
    EXPECT_EQ(prefs().getInt("ZigZag_HighScore"), 1000);
    t.driver.frame();
    EXPECT_FALSE(c->gameCanvas);
    EXPECT_FALSE(c->pauseCanvas);
}

TEST_F(ZigZagControllerTest, WithoutTargetTheRunNeverEndsByScore) {
    load();
    // scoreToWin is left untouched here; a hundred times the target of the winning test must not
    // end the run.
    c->ChangeScore(100000);
    EXPECT_FALSE(c->isGameOver);
}

TEST_F(ZigZagControllerTest, FreezeStatesAndTheirTimeScales) {
    load();
    EXPECT_FALSE(c->pauseCanvas->activeSelf()); // shown on creation, hidden at start
    t.driver.frame();
    EXPECT_TRUE(c->TapScreen->activeSelf());
    EXPECT_EQ(timeScale(), 0);

    // A speed other than 1 tells the two time scales apart: Clicked sets 1, while Unpause goes
    // back to gameSpeed.
    c->gameSpeed = 1.5f;
    c->Clicked();
    EXPECT_EQ(timeScale(), 1); // not the game speed
    EXPECT_FALSE(c->TapScreen->activeSelf());
    EXPECT_TRUE(c->TapBtn->activeSelf());
    EXPECT_EQ(prefs().getInt("TurnPanel"), 1);

    // The instruction comes up between 1.3 and 1.4 seconds after the click. TurnPanel was already
    // saved as 1 by the click itself, before the panel was shown.
    t.driver.advance(1.3);
    EXPECT_FALSE(c->TurnCanvas->activeSelf());
    t.driver.advance(0.1);
    EXPECT_TRUE(c->TurnCanvas->activeSelf());
    EXPECT_FALSE(c->gameCanvas->activeSelf());
    EXPECT_EQ(timeScale(), 0);

    c->Unpause();
    EXPECT_FLOAT_EQ(timeScale(), 1.5f);
    EXPECT_FALSE(c->TurnCanvas->activeSelf());
    EXPECT_TRUE(c->gameCanvas->activeSelf());

    t->input().pressButton("Cancel");
    t.driver.frame();
    EXPECT_TRUE(c->isPaused);
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(c->pauseCanvas->activeSelf());
    EXPECT_FALSE(c->gameCanvas->activeSelf());
    t->input().pressButton("Submit"); // confirm resumes while paused
    t.driver.frame();
    EXPECT_FALSE(c->isPaused);
    EXPECT_FLOAT_EQ(timeScale(), 1.5f);
}

TEST_F(ZigZagControllerTest, TurnInstructionOnlyOnce) {
    prefs().setInt("TurnPanel", 1);
    runFrozenStartAway();
    t.driver.advance(3);
    EXPECT_FALSE(c->TurnCanvas->activeSelf());
    EXPECT_EQ(timeScale(), 1);
}

TEST_F(ZigZagControllerTest, TurnsAlternateAndAreIgnoredWhilePausedOrAfterDeath) {
    prefs().setInt("TurnPanel", 1);
    runFrozenStartAway();
    c->TurnPlayer();
    EXPECT_EQ(player->turnDirection, 90);
    c->TurnPlayer();
    EXPECT_EQ(player->turnDirection, 0);
    // A tap during the pause must not use up a turn either: the heading stays 0, and the first tap
    // after Unpause gives the 90 that was due.
    c->Pause();
    c->TurnPlayer();
    EXPECT_EQ(player->turnDirection, 0);
    c->Unpause();
    c->TurnPlayer();
    EXPECT_EQ(player->turnDirection, 90);

    c->turnDirections.clear(); // without a list the heading flips between 0 and 90
    c->TurnPlayer();
    EXPECT_EQ(player->turnDirection, 0);

    player->Die(0);
    t.driver.frame();
    EXPECT_EQ(c->player(), nullptr);
    c->TurnPlayer(); // nothing to turn, nothing breaks
    t.driver.frame();
}

// Saved money and best score before a run, the score it earns, and what must be saved afterwards:
// money + score, and the larger of best and score.
struct RunEndCase {
    int money, best, score;
    int moneyAfter, bestAfter;
};

TEST_F(ZigZagControllerTest, GameOverPaysTheRunAndRaisesTheBestOnlyWhenBeaten) {
    for (RunEndCase k :
         {RunEndCase{1000, 200, 350, 1350, 350}, {1000, 500, 350, 1350, 500}, {0, 0, 0, 0, 0}}) {
        SCOPED_TRACE(k.best);
        prefs().setInt("Money", k.money);
        prefs().setInt("ZigZag_HighScore", k.best);
        // Keeps the turn instruction from coming up and freezing time during the two seconds
        // between death and game over.
        prefs().setInt("TurnPanel", 1);
        runFrozenStartAway();
        c->ChangeScore(k.score);
        player->gameObject().sendMessage("Die", 0);
        // Brackets the delay after death: at 1.9 seconds the run is still open, at 2.1 it has
        // ended and been paid.
        t.driver.advance(1.9);
        EXPECT_FALSE(c->isGameOver);
        t.driver.advance(0.2);
        EXPECT_TRUE(c->isGameOver);
        EXPECT_TRUE(c->gameOverCanvas->activeSelf());
        EXPECT_EQ(text(c->gameOverCanvas, "Base/TextScore"), std::to_string(k.score));
        EXPECT_EQ(text(c->gameOverCanvas, "Base/TextHighScore"), std::to_string(k.bestAfter));
        EXPECT_EQ(prefs().getInt("Money"), k.moneyAfter);
        EXPECT_EQ(prefs().getInt("ZigZag_HighScore"), k.bestAfter);
        EXPECT_FALSE(c->gameCanvas);
        t->destroy(*c->victoryCanvas); // end screens are optional
    }
}

TEST_F(ZigZagControllerTest, VehicleDyingTwiceInOneFramePaysOnce) {
    prefs().setInt("TurnPanel", 1);
    runFrozenStartAway();
    c->ChangeScore(100);
    player->Die(0);
    player->Die(0); // two death edges entered together
    // Three seconds outlast the delay of both deaths, so a second payout would show up as 200.
    t.driver.advance(3);
    EXPECT_EQ(prefs().getInt("Money"), 100);
}

TEST_F(ZigZagControllerTest, InputsAfterTheRunReloadOrLeave) {
    for (auto [button, scene] : {std::pair{"Submit", "ZigZag"}, {"Cancel", "MainMenu"}}) {
        SCOPED_TRACE(button);
        runFrozenStartAway();
        c->ChangeScore(0);
        c->GameOver(0);
        t.driver.frame();
        // Counted after the test's own load, so the difference of 1 is the load caused by the
        // button.
        int loads = t->scenes().loadsCompleted();
        t->input().pressButton(button);
        t.driver.frame();
        EXPECT_EQ(t->scenes().loadsCompleted(), loads + 1);
        EXPECT_EQ(t->activeScene().name(), scene);
    }
}

TEST_F(ZigZagControllerTest, CameraGroundAndMessageFollowTheVehicle) {
    configure = [](ZIRGameController& z) {
        z.gameObject().scene().createObject("Rig").setTag("MainCamera");
        GameObject& ground = z.gameObject().scene().createObject("Ground");
        ground.transform().setPosition({0, -3, 0});
        ground.addComponent<engine::MeshRenderer>();
        z.groundObject = ground.ref();
    };
    prefs().setInt("TurnPanel", 1);
    runFrozenStartAway();
    player->transform().setPosition({5, 0, 7});
    t.driver.frames(2);
    // Read back after the frames, since the running vehicle may have moved on from (5, 0, 7).
    Vec3 v = player->transform().position();
    Vec3 camera = c->cameraObject->transform().position();
    EXPECT_FLOAT_EQ(camera.x, v.x);
    EXPECT_FLOAT_EQ(camera.z, v.z);
    EXPECT_EQ(camera.y, 0);
    EXPECT_EQ(c->messageObject->transform().position(), v);
    Vec3 ground = c->groundObject->transform().position();
    EXPECT_EQ(ground.y, -3);
    auto offset = c->groundObject->getComponent<engine::MeshRenderer>()->material.textureOffset;
    // The texture shifts by -0.4 per unit of ground position, so ground at x = 5 has an offset of
    // -2.
    EXPECT_FLOAT_EQ(offset.x, -0.4f * ground.x);
    EXPECT_FLOAT_EQ(offset.y, -0.4f * ground.z);
}

TEST_F(ZigZagControllerTest, SelectionOutsideTheVehicleListDrivesTheFirstVehicle) {
    // Written through the returned reference before load(), so that the controller meets the 0
    // when it starts.
    Mainmenu2::carNumber(*t) = 0; // a scene started without the menu
    load();
    EXPECT_EQ(c->currentPlayer, 0);
    EXPECT_TRUE(player->gameObject().activeSelf());
}

} // namespace
