#include "menu/Mainmenu2.h"
#include "platform/engine/Engine.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/ui/Widgets.h"
#include "scenes/Scenes.h"
#include "support/TestEngine.h"
#include "zigzag/ZIRBlock.h"
#include "zigzag/ZIRGameController.h"
#include "zigzag/ZigZagBot.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Vec3;

namespace {

/// The real zig-zag scene, driven by the autoplay bot.
class ZigZagSceneTest : public ::testing::Test {
protected:
    void play(int vehicle, int missCorner = 0) {
        Mainmenu2::carNumber(*t) = vehicle;
        t->scenes().setBuildList(scenes::buildList());
        scenes::registerPrefabs(t->prefabs());
        t.driver.start(3);
        bot = &t->activeScene().createObject("ZigZagBot").addComponent<ZigZagBot>();
        bot->missCorner = missCorner;
        t.driver.frame();
        controller = t->findWithTag("GameController")->getComponent<ZIRGameController>();
    }
    bool runUntil(const std::function<bool()>& done, double seconds) {
        return t.driver.runUntil(done, seconds);
    }

    testing_support::TestEngine t;
    ZigZagBot* bot = nullptr;
    ZIRGameController* controller = nullptr;
};

class ZigZagVehicleTest : public ZigZagSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(ZigZagVehicleTest, BotTakesTwoHundredCornersAtTheSpeedReachedByThen) {
    play(GetParam());
    ASSERT_EQ(controller->currentPlayer, GetParam() - 1);
    GameObject* vehicle = controller->player();
    ASSERT_TRUE(runUntil([&] { return bot->cornersTaken() >= 200 || bot->diedAtCorner() > 0; }, 600));
    EXPECT_EQ(bot->diedAtCorner(), 0);
    EXPECT_EQ(controller->player(), vehicle);
    // Pick-ups were taken on the way, and they sped the game up.
    EXPECT_GT(controller->score, 2000);
    EXPECT_GT(controller->gameSpeed, 1.3f);
    EXPECT_FLOAT_EQ(t->time().timeScale(), controller->gameSpeed);
    EXPECT_FALSE(controller->isGameOver);
}

INSTANTIATE_TEST_SUITE_P(EveryVehicle, ZigZagVehicleTest, ::testing::Values(1, 2, 3, 4, 5));

TEST_F(ZigZagSceneTest, MissedFifthCornerEndsTheRunThere) {
    t->prefs().setInt("Money", 50);
    play(1, 5);
    ASSERT_TRUE(runUntil([&] { return controller->isGameOver; }, 120));
    EXPECT_EQ(bot->diedAtCorner(), 5);
    EXPECT_EQ(bot->cornersTaken(), 4);
    EXPECT_TRUE(t->find("Canvas/GameOverScreen")->activeSelf());
    EXPECT_EQ(t->prefs().getInt("Money"), 50 + controller->score);
    EXPECT_EQ(t->prefs().getInt("ZigZag_HighScore"), controller->score);
    EXPECT_GT(controller->score, 0);
}

TEST_F(ZigZagSceneTest, ReachingTheTargetShowsTheVictoryScreenAndStopsTheVehicle) {
    play(2);
    ASSERT_TRUE(runUntil([&] { return bot->cornersTaken() >= 3; }, 30));
    t.driver.frames(5); // the corner's tap is taken (after the run ends it would restart)
    ASSERT_GT(controller->scoreToWin, 0);
    GameObject* vehicle = controller->player();
    controller->ChangeScore(controller->scoreToWin);
    t.driver.frames(2);
    EXPECT_TRUE(t->find("Canvas/VictoryScreen")->activeSelf());
    EXPECT_EQ(t->find("Canvas/VictoryScreen/Base/TextScore")->getComponent<engine::Text>()->text,
              std::to_string(controller->score));
    EXPECT_EQ(t->find("Canvas/GameScreen"), nullptr);
    Vec3 at = vehicle->transform().position();
    t.driver.advance(1);
    EXPECT_EQ(vehicle->transform().position(), at);
    EXPECT_EQ(t->prefs().getInt("Money"), controller->score);
}

TEST_F(ZigZagSceneTest, TriggerReachesTheBlockOncePerEntry) {
    play(1);
    // A probe block tagged to count the vehicle's entries into its volume.
    GameObject& probe = t->activeScene().createObject("Probe");
    auto& box = probe.addComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {3, 1, 0.5f};
    auto& block = probe.addComponent<ZIRBlock>();
    block.touchFunctions = {{"ChangeScore", "GameController", 1000}};
    GameObject* vehicle = controller->player();
    controller->Clicked();
    t->prefs().setInt("TurnPanel", 1);
    int before = controller->score;
    // Drive through the probe, back out, and through again.
    for (float z : {-3.0f, 0.0f, 0.1f, 0.2f, -3.0f, 0.0f, 3.0f}) {
        probe.transform().setPosition(vehicle->transform().position() + Vec3{0, 0, z});
        t.driver.frame();
    }
    int entries = (controller->score - before) / 1000;
    EXPECT_EQ(entries, 2);
}

} // namespace
