/*
 * Plays the built zig-zag scene, number 3 in the build list, with a bot or simulated button
 * presses, then reads back positions, score, stored prefs and the active canvas screens. The
 * fixture's tests share one pattern: set prefs, load through play() or open(), step frames with
 * the driver until a condition holds, then check. Prefs written before the load stand for what an
 * earlier session saved. `bot` and `controller` point into the loaded scene, so they have to be
 * set again after a new load. The ad test runs a larger game fixture instead, and the corner tests
 * start a new engine for each tap they try.
 */
#include "menu/Mainmenu2.h"
#include "platform/engine/Engine.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/ui/Widgets.h"
#include "scenes/Scenes.h"
#include "scenes/ZigZagPrefabs.h"
#include "support/GameFixture.h"
#include "support/TestEngine.h"
#include "zigzag/ZIRBlock.h"
#include "zigzag/ZIRGameController.h"
#include "zigzag/ZigZagBot.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::GameObject;
using engine::Vec3;

namespace {

/// The real zig-zag scene, driven by the autoplay bot.
class ZigZagSceneTest : public ::testing::Test {
protected:
    // The vehicle number counts from 1, so 3 makes the controller's currentPlayer 2. Number, build
    // list and prefabs are in place before the scene starts. The bot gets its missCorner before
    // the first frame runs, so it has the value from its first update; 0 means that no corner is
    // missed on purpose.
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
    /// The scene as a player finds it, with no bot: the start screen up.
    void open(int vehicle = 1) {
        // Leaves `bot` null: a test that wants the bot after looking at the start screen adds it
        // itself, as the shop test does.
        Mainmenu2::carNumber(*t) = vehicle;
        t->scenes().setBuildList(scenes::buildList());
        scenes::registerPrefabs(t->prefabs());
        t.driver.start(3);
        t.driver.frames(2);
        controller = t->findWithTag("GameController")->getComponent<ZIRGameController>();
    }
    // False means that `done` did not come true within `seconds`, so callers assert on the result
    // before they check anything that depends on it.
    bool runUntil(const std::function<bool()>& done, double seconds) {
        return t.driver.runUntil(done, seconds);
    }
    /// Presses a button of the canvas as a player would; false when it did not take the press.
    bool press(const std::string& path) {
        // A path that finds nothing fails the test here and also returns false, so a wrong path
        // shows up by name and is not taken for a refused press.
        GameObject* o = t->find("Canvas/" + path);
        EXPECT_TRUE(o) << path;
        auto* b = o ? o->getComponent<engine::Button>() : nullptr;
        return b && b->press();
    }
    // A missing object counts as not shown. The check covers the parents too: a button whose
    // screen is switched off is not shown, though its own flag may still be on.
    bool shown(const std::string& path) {
        GameObject* o = t->find("Canvas/" + path);
        return o && o->activeInHierarchy();
    }

    // play() sets both pointers, open() just the controller. They belong to the loaded scene and
    // are of no use once another load has replaced it.
    testing_support::TestEngine t;
    ZigZagBot* bot = nullptr;
    ZIRGameController* controller = nullptr;
};

// The parameter is the vehicle number, counted from 1, so a failure names the vehicle that could
// not keep up.
class ZigZagVehicleTest : public ZigZagSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(ZigZagVehicleTest, BotTakesTwoHundredCornersAtTheSpeedReachedByThen) {
    play(GetParam());
    ASSERT_EQ(controller->currentPlayer, GetParam() - 1);
    GameObject* vehicle = controller->player();
    // The wait also ends on a death. A failing run then stops at once, and the next check prints
    // the corner where it happened instead of a bare timeout.
    ASSERT_TRUE(runUntil([&] { return bot->cornersTaken() >= 200 || bot->diedAtCorner() > 0; }, 600));
    EXPECT_EQ(bot->diedAtCorner(), 0);
    EXPECT_EQ(controller->player(), vehicle);
    // Pick-ups were taken on the way, and they sped the game up.
    EXPECT_GT(controller->score, 2000);
    EXPECT_GT(controller->gameSpeed, 1.3f);
    // The speed-up works by scaling time: at gameSpeed 1.3 the whole simulation runs 1.3 times as
    // fast. The two values must therefore agree during a run.
    EXPECT_FLOAT_EQ(t->time().timeScale(), controller->gameSpeed);
    EXPECT_FALSE(controller->isGameOver);
}

INSTANTIATE_TEST_SUITE_P(EveryVehicle, ZigZagVehicleTest, ::testing::Values(1, 2, 3, 4, 5));

TEST_F(ZigZagSceneTest, MissedFifthCornerEndsTheRunThere) {
    // A balance other than zero shows that the run's pay is added to it: with a score of 30 the
    // end value has to be 80, not 30.
    t->prefs().setInt("Money", 50);
    play(1, 5);
    ASSERT_TRUE(runUntil([&] { return controller->isGameOver; }, 120));
    EXPECT_EQ(bot->diedAtCorner(), 5);
    // Corners count from 1, so missing number 5 leaves four taken.
    EXPECT_EQ(bot->cornersTaken(), 4);
    EXPECT_TRUE(t->find("Canvas/GameOverScreen")->activeSelf());
    EXPECT_EQ(t->prefs().getInt("Money"), 50 + controller->score);
    EXPECT_EQ(t->prefs().getInt("ZigZag_HighScore"), controller->score);
    // Without this, a run that scored nothing would pass the money and high-score checks above
    // without proving them.
    EXPECT_GT(controller->score, 0);
}

TEST_F(ZigZagSceneTest, ReachingTheTargetShowsTheVictoryScreenAndStopsTheVehicle) {
    play(2);
    ASSERT_TRUE(runUntil([&] { return bot->cornersTaken() >= 3; }, 30));
    t.driver.frames(5); // the corner's tap is taken (after the run ends it would restart)
    ASSERT_GT(controller->scoreToWin, 0);
    GameObject* vehicle = controller->player();
    // Adding the whole target wins whatever the score was before, because that score only carries
    // the total past it.
    controller->ChangeScore(controller->scoreToWin);
    t.driver.frames(2);
    EXPECT_TRUE(t->find("Canvas/VictoryScreen")->activeSelf());
    EXPECT_EQ(t->find("Canvas/VictoryScreen/Base/TextScore")->getComponent<engine::Text>()->text,
              std::to_string(controller->score));
    // find() gives null for the game screen at this point, so its tap and pause buttons can no
    // longer be reached by path.
    EXPECT_EQ(t->find("Canvas/GameScreen"), nullptr);
    Vec3 at = vehicle->transform().position();
    // A full second of frames is given to the vehicle; an exact match of the position afterwards
    // shows that it was stopped, not just slowed.
    t.driver.advance(1);
    EXPECT_EQ(vehicle->transform().position(), at);
    EXPECT_EQ(t->prefs().getInt("Money"), controller->score);
}

TEST_F(ZigZagSceneTest, TriggerReachesTheBlockOncePerEntry) {
    play(1);
    // A probe block tagged to count the vehicle's entries into its volume.
    GameObject& probe = t->activeScene().createObject("Probe");
    // The box is half a unit deep along z, so offsets of 3 put it well clear of the vehicle and
    // offsets near 0 put it inside.
    auto& box = probe.addComponent<engine::BoxCollider>();
    box.setTrigger(true);
    box.setSize({3, 1, 0.5f});
    auto& block = probe.addComponent<ZIRBlock>();
    // 1000 points per entry is far more than the few frames of this test earn in other ways, so
    // the entries can be told from the score.
    block.touchFunctions = {{"ChangeScore", "GameController", 1000}};
    GameObject* vehicle = controller->player();
    controller->Clicked();
    t->prefs().setInt("TurnPanel", 1);
    int before = controller->score;
    // Drive through the probe, back out, and through again.
    for (float z : {-3.0f, 0.0f, 0.1f, 0.2f, -3.0f, 0.0f, 3.0f}) {
        // The probe is placed relative to the vehicle in each frame, which cancels the vehicle's
        // own motion. The offsets give: outside, inside for three frames (one entry), outside,
        // inside (second entry), outside.
        probe.transform().setPosition(vehicle->transform().position() + Vec3{0, 0, z});
        t.driver.frame();
    }
    // Integer division drops points from other sources: a gain of 2030 still counts as 2 entries.
    // Firing on each frame of contact would give 4.
    int entries = (controller->score - before) / 1000;
    EXPECT_EQ(entries, 2);
}

TEST_F(ZigZagSceneTest, TheShopSpendsTheBalanceAsItIsAfterARun) {
    t->prefs().setInt("Money", 1000);
    open();
    ASSERT_TRUE(press("StartScreen/ShopButton"));
    EXPECT_EQ(t->find("Canvas/ShopScreen/Money")->getComponent<engine::Text>()->text, "1000$");
    ASSERT_TRUE(press("ShopScreen/CloseButton"));
    // The run, played by the bot from the start screen on.
    bot = &t->activeScene().createObject("ZigZagBot").addComponent<ZigZagBot>();
    bot->missCorner = 5;
    ASSERT_TRUE(runUntil([&] { return controller->isGameOver; }, 120));
    const int earned = controller->score;
    ASSERT_GT(earned, 0);
    // The end screen shows the balance the run was paid into, beside score and best.
    auto endScreenMoney = [&] {
        return t->find("Canvas/GameOverScreen/Base/TextMoney")->getComponent<engine::Text>()->text;
    };
    // One frame lets the end screen put the new balance into its label before it is read; the same
    // holds after the shop closes below.
    t.driver.frame();
    EXPECT_EQ(endScreenMoney(), std::to_string(1000 + earned) + "$");
    ASSERT_TRUE(press("GameOverScreen/Base/ShopButton"));
    EXPECT_EQ(t->find("Canvas/ShopScreen/Money")->getComponent<engine::Text>()->text,
              std::to_string(1000 + earned) + "$");
    ASSERT_TRUE(press("ShopScreen/Item2")); // 1000
    EXPECT_EQ(t->prefs().getInt("Van2Unlock"), 1);
    // The item costs exactly the 1000 held before the run, so what remains must equal the run's
    // earnings.
    EXPECT_EQ(t->prefs().getInt("Money"), earned);
    EXPECT_EQ(t->find("Canvas/ShopScreen/Money")->getComponent<engine::Text>()->text,
              std::to_string(earned) + "$");
    ASSERT_TRUE(press("ShopScreen/CloseButton"));
    t.driver.frame();
    EXPECT_EQ(endScreenMoney(), std::to_string(earned) + "$") << "what is left after the purchase";
}

TEST_F(ZigZagSceneTest, MoneyStopsAtTheLargestBalanceInsteadOfWrapping) {
    // This is 7 below the largest 32-bit int. A score above 7, asserted after the run, is thus
    // enough to go past the limit.
    t->prefs().setInt("Money", 2147483640);
    play(1, 5);
    ASSERT_TRUE(runUntil([&] { return controller->isGameOver; }, 120));
    ASSERT_GT(controller->score, 7);
    EXPECT_EQ(t->prefs().getInt("Money"), 2147483647);
}

TEST_F(ZigZagSceneTest, AfterTheVehicleDiesNoPauseIsOfferedAndTheRunIsPaid) {
    t->prefs().setInt("Money", 50);
    play(1, 3);
    ASSERT_TRUE(runUntil([&] { return bot->diedAtCorner() > 0; }, 60));
    // The 2 s before the end screen: the pause button and Escape do nothing.
    EXPECT_FALSE(press("GameScreen/PauseButton") && shown("PauseScreen"));
    // The press is taken up by the next frame, so the frame has to run before the state is
    // checked.
    t->input().pressButton("Cancel");
    t.driver.frame();
    EXPECT_FALSE(controller->isPaused);
    EXPECT_FALSE(shown("PauseScreen"));
    // The limit of 3 s leaves room for the 2 s delay. Reaching the end screen in that time also
    // shows that the pause attempts did not hold up the countdown.
    ASSERT_TRUE(runUntil([&] { return controller->isGameOver; }, 3));
    EXPECT_EQ(t->prefs().getInt("Money"), 50 + controller->score);
    EXPECT_TRUE(shown("GameOverScreen"));
}

TEST_F(ZigZagSceneTest, EscapeOnTheStartScreenThenResumeStartsNoRunBehindIt) {
    open();
    ASSERT_TRUE(shown("StartScreen"));
    Vec3 at = controller->player()->transform().position();
    t->input().pressButton("Cancel");
    t.driver.frame();
    // Escape may or may not bring up the pause screen here; the test accepts both. What counts is
    // the state afterwards: start screen up, time frozen, vehicle unmoved.
    if (shown("PauseScreen"))
        press("PauseScreen/Base/ResumeButton");
    // The driver goes on stepping frames while the time scale is 0, so a run started by mistake
    // would have two seconds to show itself.
    t.driver.advance(2);
    EXPECT_TRUE(shown("StartScreen"));
    EXPECT_EQ(t->time().timeScale(), 0);
    EXPECT_EQ(controller->player()->transform().position(), at);
    // The run starts with the start screen's tap, as ever.
    ASSERT_TRUE(press("StartScreen/TapToStart"));
    t.driver.advance(0.5);
    EXPECT_NE(controller->player()->transform().position(), at);
}

TEST_F(ZigZagSceneTest, EscapeDuringTheTurnInstructionResumesToItWithTheVehicleStillAtTheCorner) {
    // Without this pref the turn instruction comes up at the first corner. Tests that are not
    // about the instruction set it to 1 to drive straight on.
    t->prefs().remove("TurnPanel");
    open();
    ASSERT_TRUE(press("StartScreen/TapToStart"));
    ASSERT_TRUE(runUntil([&] { return shown("TurnScreen"); }, 3));
    Vec3 corner = controller->player()->transform().position();
    t->input().pressButton("Cancel");
    t.driver.frame();
    ASSERT_TRUE(shown("PauseScreen"));
    EXPECT_FALSE(shown("TurnScreen")) << "the pause screen alone takes the taps";
    t.driver.advance(1);
    ASSERT_TRUE(press("PauseScreen/Base/ResumeButton"));
    t.driver.advance(2);
    EXPECT_FALSE(shown("PauseScreen"));
    EXPECT_TRUE(shown("TurnScreen"));
    // Resuming must give back the frozen state of the instruction, not a running game; otherwise
    // the vehicle would leave the corner before the player has tapped.
    EXPECT_EQ(t->time().timeScale(), 0);
    ASSERT_TRUE(controller->player());
    EXPECT_EQ(controller->player()->transform().position(), corner);
    // The instruction's tap is still the first turn, and the run goes on round the corner.
    ASSERT_TRUE(press("TurnScreen/TapToTurn"));
    t.driver.advance(0.8);
    ASSERT_TRUE(controller->player()) << "the vehicle took the corner";
    EXPECT_TRUE(shown("GameScreen"));
    // The road reaches the first corner along +z, so a gain in x can only come from having turned.
    EXPECT_GT(controller->player()->transform().position().x, corner.x + 0.5) << "turned towards +x";
}

TEST_F(ZigZagSceneTest, TheTurnKeyWaitsForTheRunAndAtTheInstructionActsAsItsTap) {
    t->prefs().remove("TurnPanel");
    open();
    // Enter on the start screen turns nothing: the run starts straight along the road.
    float heading = controller->player()->transform().eulerAngles().y;
    t->input().pressButton("Submit");
    t.driver.frames(2);
    EXPECT_EQ(controller->turnDirection, 0);
    ASSERT_TRUE(press("StartScreen/TapToStart"));
    ASSERT_TRUE(runUntil([&] { return shown("TurnScreen"); }, 3));
    ASSERT_TRUE(controller->player()) << "the vehicle reached the first corner";
    EXPECT_FLOAT_EQ(controller->player()->transform().eulerAngles().y, heading);
    // At the instruction the key is the first turn and dismisses it.
    Vec3 corner = controller->player()->transform().position();
    // The vehicle waits at the corner, so one key press has to do both jobs: turn it and close the
    // instruction. The checks below cover each.
    t->input().pressButton("Submit");
    t.driver.advance(0.8);
    EXPECT_FALSE(shown("TurnScreen"));
    EXPECT_TRUE(shown("GameScreen"));
    ASSERT_TRUE(controller->player()) << "the vehicle took the corner";
    EXPECT_GT(controller->player()->transform().position().x, corner.x + 0.5) << "turned towards +x";
}

TEST_F(ZigZagSceneTest, SoundSilencesEverySourceOfTheScene) {
    open();
    ASSERT_TRUE(press("StartScreen/SoundButton"));
    int sources = 0;
    t->forEachObject([&](GameObject& o) {
        if (auto* audio = o.getComponent<engine::AudioSource>()) {
            ++sources;
            EXPECT_EQ(audio->volume, 0) << o.name();
        }
    });
    // The loop above passes if it finds no source at all, so the count makes sure that there was
    // something to silence.
    EXPECT_GE(sources, 3);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(t->prefs().getFloat("SoundVolume", -1), 0);
    // The next visit is silent from its first frame; a second press brings every source back.
    t->scenes().loadScene(3);
    t.driver.frame();
    t->forEachObject([&](GameObject& o) {
        if (auto* audio = o.getComponent<engine::AudioSource>()) {
            EXPECT_EQ(audio->volume, 0) << o.name();
        }
    });
    t.driver.frame();
    ASSERT_TRUE(press("StartScreen/SoundButton"));
    t->forEachObject([&](GameObject& o) {
        if (auto* audio = o.getComponent<engine::AudioSource>()) {
            EXPECT_EQ(audio->volume, 1) << o.name();
        }
    });
}

TEST_F(ZigZagSceneTest, EveryWayBackToTheMenuIsInLandscape) {
    // `name` labels failures. An ASSERT inside `leave` returns from that function alone, and the
    // wait for the main menu after it then ends the test.
    struct Way {
        const char* name;
        std::function<void()> leave;
    };
    // The steps capture by reference, so they use the controller and bot of the current round,
    // which play() replaces each time.
    const Way ways[] = {
        {"the pause screen's main menu",
         [&] {
             ASSERT_TRUE(press("GameScreen/PauseButton"));
             ASSERT_TRUE(press("PauseScreen/Base/MenuButton"));
         }},
        {"escape on the game-over screen",
         [&] {
             ASSERT_TRUE(runUntil([&] { return controller->isGameOver; }, 120));
             t->input().pressButton("Cancel");
         }},
        {"home on the game-over screen",
         [&] {
             ASSERT_TRUE(runUntil([&] { return controller->isGameOver; }, 120));
             ASSERT_TRUE(press("GameOverScreen/Base/HomeButton"));
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        t->prefs().setInt("TurnPanel", 1);
        // Set back to portrait in each round, or the landscape left by the previous way out would
        // make the next one pass.
        t->device().setOrientation(engine::ScreenOrientation::Portrait);
        // Missing corner 2 serves all three ways: after one corner the run is still alive for the
        // pause button, and it soon dies for the two that need the game-over screen.
        play(1, 2);
        ASSERT_TRUE(runUntil([&] { return controller->isGameOver || bot->cornersTaken() >= 1; }, 30));
        way.leave();
        ASSERT_TRUE(runUntil([&] { return t->activeScene().name() == "MainMenu"; }, 10));
        t.driver.frames(2);
        EXPECT_FALSE(t->device().portrait());
    }
}

TEST_F(ZigZagSceneTest, TheRunHoldsStillWhileThePhoneHasTheAppAway) {
    t->prefs().setInt("TurnPanel", 1);
    play(1);
    ASSERT_TRUE(runUntil([&] { return bot->cornersTaken() >= 2; }, 30));
    GameObject* vehicle = controller->player();
    const float speed = controller->gameSpeed;
    t->notifyApplicationPause(true);
    // The position is taken after one more frame, so movement in the frame that handles the notice
    // does not count.
    t.driver.frame();
    const Vec3 at = vehicle->transform().position();
    const int score = controller->score;
    t.driver.advance(20); // long enough to miss every corner ahead
    EXPECT_EQ(vehicle->transform().position(), at);
    EXPECT_EQ(controller->score, score);
    EXPECT_EQ(controller->player(), vehicle);
    t->notifyApplicationPause(false);
    t.driver.frame();
    // The speed gained before the pause has to come back, not the starting speed of 1.
    EXPECT_FLOAT_EQ(t->time().timeScale(), speed);
    const int corners = bot->cornersTaken();
    // Two further corners show that the run is really playable again: taps are taken, and the road
    // ahead is where the bot expects it.
    ASSERT_TRUE(runUntil([&] { return bot->cornersTaken() >= corners + 2; }, 30));
    EXPECT_EQ(bot->diedAtCorner(), 0);
}

TEST(ZigZagGame, TheAppOpenAdOnReturnCoversAFrozenRun) {
    testing_support::GameFixture g;
    g->prefs().setInt("TurnPanel", 1);
    // Starts from the first scene and passes through the main menu, as a real launch does, before
    // going on to the zig-zag scene.
    g.driver.start(0);
    ASSERT_TRUE(g.runUntilScene("MainMenu"));
    g.driver.frames(2);
    g->scenes().loadScene(3);
    ASSERT_TRUE(g.runUntilScene("ZigZag"));
    auto& bot = g->activeScene().createObject("ZigZagBot").addComponent<ZigZagBot>();
    auto* controller = g->findWithTag("GameController")->getComponent<ZIRGameController>();
    ASSERT_TRUE(g.driver.runUntil([&] { return bot.cornersTaken() >= 2; }, 30));
    GameObject* vehicle = controller->player();
    // The phone sends the game away and back: the app-open ad comes up over the run.
    g->notifyApplicationPause(true);
    g.driver.advance(1);
    g->notifyApplicationPause(false);
    ASSERT_TRUE(g.driver.runUntil([&] { return g.ads->fullScreenAd().has_value(); }, 2));
    g.driver.frames(2); // the ad's pause notice reaches the game on the main thread
    // Taken once the pause has reached the game. The bound below follows from the speed: 15 units
    // in 5 s is 3 units a second, so 0.3 allows about a tenth of a second of driving.
    const Vec3 at = vehicle->transform().position();
    ASSERT_TRUE(g.driver.runUntil([&] { return !g.ads->fullScreenAd().has_value(); }, 30));
    // The game resumes a moment before the ad has gone (5 s of it would be 15 units).
    EXPECT_LT(Vec3::distance(vehicle->transform().position(), at), 0.3f) << "nothing moved behind the ad";
    EXPECT_EQ(controller->player(), vehicle);
    const int corners = bot.cornersTaken();
    ASSERT_TRUE(g.driver.runUntil([&] { return bot.cornersTaken() >= corners + 2; }, 30));
    EXPECT_EQ(bot.diedAtCorner(), 0);
}

TEST_F(ZigZagSceneTest, BothMoreGamesButtonsOpenTheirPages) {
    open();
    ASSERT_TRUE(press("StartScreen/MoreGamesButton"));
    // Keeps the turn instruction from freezing the run at the first corner, where this test needs
    // the vehicle to die.
    t->prefs().setInt("TurnPanel", 1);
    ASSERT_TRUE(press("StartScreen/TapToStart"));
    ASSERT_TRUE(runUntil([&] { return controller->isGameOver; }, 60)); // no taps: the first corner
    ASSERT_TRUE(press("GameOverScreen/Base/MoreGamesButton"));
    // The list keeps the order of the presses, so the comparison also shows which button opened
    // which page.
    EXPECT_EQ(t->device().openedUrls(),
              (std::vector<std::string>{"https://studio.example/games/zigzag-bus",
                                        "https://studio.example/games/zigzag-car"}));
}

} // namespace

namespace {

/// Taps the turn as the vehicle's centre passes `offset` units from the first corner's centre
/// (negative: before it) at game speed `speed`, as a player taps the screen, and tells whether
/// the vehicle lives on.
bool survivesTapAt(int vehicle, float offset, float speed) {
    // A new engine for each try means that no score, speed or road carries over, so results differ
    // by the arguments alone.
    testing_support::TestEngine t;
    t->prefs().setInt("TurnPanel", 1);
    Mainmenu2::carNumber(*t) = vehicle;
    t->scenes().setBuildList(scenes::buildList());
    scenes::registerPrefabs(t->prefabs());
    t.driver.start(3);
    t.driver.frames(2);
    auto* controller = t->findWithTag("GameController")->getComponent<ZIRGameController>();
    float cornerZ = 0;
    // Relies on the roots being listed in the order of their creation, which puts the first corner
    // ahead of the later ones. Its z is enough, as the first stretch runs along +z.
    for (auto& root : t->activeScene().roots())
        if (root->name() == scenes::zigzag::kRoadTurn) {
            cornerZ = root->transform().position().z;
            break;
        }
    auto press = [&](const char* path) { return t->find(path)->getComponent<engine::Button>()->press(); };
    EXPECT_TRUE(press("Canvas/StartScreen/TapToStart"));
    // Each LevelUp adds 0.1: speed 1 needs none and speed 3 needs 20. The small 1e-4 keeps
    // rounding from adding one more at the end.
    for (int i = 0; speed > 1.0f + 1e-4f + static_cast<float>(i) * 0.1f; ++i)
        controller->gameObject().sendMessage("LevelUp");
    EXPECT_NEAR(t->time().timeScale(), speed, 1e-3);
    GameObject* v = controller->player();
    // The position is checked once a frame, so the tap can come up to one frame's travel after
    // `offset`. Not getting there within 5 s counts as not surviving.
    if (!t.driver.runUntil([&] { return v->transform().position().z >= cornerZ + offset; }, 5))
        return false;
    EXPECT_TRUE(press("Canvas/GameScreen/TapButton"));
    // The first part shrinks with speed so that the vehicle covers a like distance each time: 1 s
    // in all at speed 1, about 0.53 s at speed 3.
    t.driver.advance(0.7 / speed + 0.3);
    return controller->player() != nullptr;
}

/// The first and last tap offsets that survive, found by halving from the corner's centre.
std::pair<float, float> safeWindow(int vehicle, float speed) {
    // Keeps `alive` on the surviving side and `dead` on the other, and returns the last offset
    // that survived. From 0 and -2 it tries -1; if that dies, -0.5 is next. Seven halvings narrow
    // 2 units to about 0.016. It takes for granted that the centre survives and that there is one
    // edge between the two.
    auto edge = [&](float alive, float dead) {
        for (int i = 0; i < 7; ++i) {
            float mid = (alive + dead) / 2;
            (survivesTapAt(vehicle, mid, speed) ? alive : dead) = mid;
        }
        return alive;
    };
    return {edge(0, -2), edge(0, 1.5f)};
}

TEST(ZigZagCorner, ATapAsFarBeforeTheCornersCentreAsAnotherIsAfterItFaresTheSame) {
    // At the first speed and at the top one (three times faster, about 0.15 units a frame).
    for (int vehicle = 1; vehicle <= 5; ++vehicle)
        for (float speed : {1.0f, 3.0f}) {
            SCOPED_TRACE("vehicle " + std::to_string(vehicle) + ", speed " + std::to_string(speed));
            auto [early, late] = safeWindow(vehicle, speed);
            EXPECT_LE(early, -0.5f) << "window " << early << " .. " << late;
            EXPECT_GE(late, 0.5f) << "window " << early << " .. " << late;
            // The sum is the window's lack of symmetry: edges of -0.7 and 0.8 give 0.1, which
            // passes, while -0.5 and 0.9 give 0.4 and fail.
            EXPECT_LE(std::fabs(early + late), 0.3f) << "window " << early << " .. " << late;
            EXPECT_FALSE(survivesTapAt(vehicle, -1.0f, speed)) << "a tap half a piece early";
            EXPECT_FALSE(survivesTapAt(vehicle, 1.0f, speed)) << "a tap half a piece late";
        }
}

TEST_F(ZigZagSceneTest, TheVehiclesWheelsRollAsItRuns) {
    play(3);
    GameObject* vehicle = controller->player();
    ASSERT_TRUE(vehicle->find("Cabin") && vehicle->find("WindowLeft") && vehicle->find("TailLights/Right"));
    GameObject* rim = vehicle->find("FL/Rim");
    ASSERT_TRUE(rim);
    const Vec3 start = vehicle->transform().position(), facing = rim->transform().forward();
    // The check comes after a short distance, because a wheel that has rolled a full turn faces
    // the same way again.
    ASSERT_TRUE(runUntil([&] { return Vec3::distance(vehicle->transform().position(), start) > 0.2f; }, 10));
    // The dot product of two unit vectors is the cosine of the angle between them, so below 0.95
    // means that the rim has turned by more than about 18 degrees.
    EXPECT_LT(Vec3::dot(facing, rim->transform().forward()), 0.95f);
}

} // namespace
