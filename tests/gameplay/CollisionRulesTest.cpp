/*
 * Plays out what the car's contacts do to a run: hits lost, failure, finish, payment, stored
 * progress, instruction panels and sounds. Most tests start a level, make a tagged prop, send a
 * contact through hit or enter, and step the clock to check the result. Delays are usually pinned
 * by advancing to one frame short, seeing no change, then running one more frame. Starting a level
 * gives back the five hits, but the stored prefs, the device and the captured log carry over
 * between runs in one test.
 */
#include "GameplayFixture.h"

#include "core/PrefKeys.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/ui/Widgets.h"

using namespace gameplay_tests;

namespace {

// Seconds from the failure itself to the fail panel, 1.65 in all. Tests that start from an earlier
// trigger add that trigger's own delay on top.
constexpr double kFailPanelDelay = 1.5 + 0.15;

TEST_F(GameplayTest, FourObstacleHitsLeaveTheRunAliveAndTheFifthFailsIt) {
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        startLevel(mode, 1);
        engine::GameObject& wall = prop("Obstacle");
        // A run starts with five hits, so four of them leave 1 and the car still active.
        for (int i = 0; i < 4; ++i)
            hit(wall);
        EXPECT_EQ(ClashCounting::clashvalue(e()), 1);
        EXPECT_TRUE(car().activeSelf());
        EXPECT_FALSE(g.log->contains("Level failed"));
        // Mode 2 marks the struck obstacle; mode 1 judges the driver instead.
        EXPECT_EQ(wall.child(0)->activeSelf(), mode == 2);
        EXPECT_EQ(active("Canvas/NotGoodFeedback"), mode == 1);
        EXPECT_EQ(g.log->contains("Obstacel done"), mode == 1);
        EXPECT_EQ(game().Crash->plays(), 4);

        hit(wall);
        EXPECT_EQ(ClashCounting::clashvalue(e()), 0);
        EXPECT_FALSE(car().activeSelf());
        EXPECT_FALSE(car().child(3)->activeSelf());
        EXPECT_EQ(wall.tag(), "Untagged");
        EXPECT_TRUE(g.log->contains("Level failed"));
        EXPECT_EQ(e().device().vibrations(), 5 * mode); // the counts of both runs add up
        // Ends one frame before the panel is due, so that the single frame after it proves the
        // exact moment.
        g.driver.advance(kFailPanelDelay - kFrame);
        EXPECT_FALSE(active("Canvas/FailPanel"));
        g.driver.frame();
        EXPECT_TRUE(active("Canvas/FailPanel"));
        EXPECT_TRUE(obj("Canvas/FailPanel").getComponent<engine::Animation>()->enabled());
        // The captured log outlives startLevel. Without this, the mode 2 round would find the
        // "Level failed" and "Obstacel done" lines of mode 1 and fail its checks.
        g.log->clearCaptured();
    }
}

TEST_F(GameplayTest, ObstaclesCostNothingOutsideTheParkingModes) {
    startLevel(3, 1);
    hit(prop("Obstacle"));
    EXPECT_EQ(ClashCounting::clashvalue(e()), 5);
    // The cone also shows that the counter works in mode 3, so the untouched 5 above is down to
    // the obstacle rule.
    hit(prop("onetouch")); // cones count in any mode
    EXPECT_EQ(ClashCounting::clashvalue(e()), 4);
}

TEST_F(GameplayTest, AOneTouchConeCostsOneHitThenStopsColliding) {
    startLevel(1, 2);
    engine::GameObject& cone = prop("onetouch");
    hit(cone);
    EXPECT_EQ(ClashCounting::clashvalue(e()), 4);
    EXPECT_TRUE(cone.child(0)->activeSelf());
    // With its collider off, the cone cannot be struck again and cost a second hit.
    EXPECT_FALSE(cone.getComponent<engine::MeshCollider>()->enabled());
}

TEST_F(GameplayTest, AMalePedestrianCostsAHitTwoSecondsAfterTheTouchAndAFemaleNone) {
    startLevel(1, 1);
    engine::GameObject& man = prop("male", true);
    enter(man);
    EXPECT_FALSE(man.getComponent<engine::CapsuleCollider>()->enabled());
    EXPECT_TRUE(man.child(0)->activeSelf());
    EXPECT_TRUE(rules().malevoice->activeSelf());
    // The collider, the child object and the voice react at the touch, while the hit is taken only
    // when the voice ends, 2 seconds later.
    g.driver.advance(2 - kFrame);
    EXPECT_EQ(ClashCounting::clashvalue(e()), 5);
    g.driver.frame();
    EXPECT_EQ(ClashCounting::clashvalue(e()), 4);
    EXPECT_FALSE(rules().malevoice->activeSelf());
    EXPECT_TRUE(man.child(0)->activeSelf());

    // The woman's voice lasts the same 2 seconds, but no hit follows and her collider stays on.
    // The 4 checked at the end is what the man left.
    engine::GameObject& woman = prop("female", true);
    enter(woman);
    EXPECT_TRUE(rules().femalevoice->activeSelf());
    g.driver.advance(2);
    EXPECT_FALSE(rules().femalevoice->activeSelf());
    EXPECT_FALSE(woman.child(0)->activeSelf());
    EXPECT_TRUE(woman.getComponent<engine::CapsuleCollider>()->enabled());
    EXPECT_EQ(ClashCounting::clashvalue(e()), 4);
}

TEST_F(GameplayTest, WaterFailsAfterOneAndAHalfSecondsAndAFallAfterOne) {
    struct Case {
        const char* tag;
        double delay;
    };
    // The two waits add up: water shows the panel after 1.5 + 1.65 = 3.15 seconds, a fall after
    // 1.0 + 1.65 = 2.65.
    for (Case c : {Case{"WaterFlow", 1.5}, Case{"CarFall", 1.0}}) {
        SCOPED_TRACE(c.tag);
        startLevel(1, 2);
        enter(prop(c.tag, true));
        // The second case expects 0 plays after the first made one, so the count must start afresh
        // with each level.
        EXPECT_EQ(game().WaterFall->plays(), std::string(c.tag) == "WaterFlow" ? 1 : 0);
        g.driver.advance(c.delay + kFailPanelDelay - kFrame);
        EXPECT_FALSE(active("Canvas/FailPanel"));
        g.driver.frame();
        EXPECT_TRUE(active("Canvas/FailPanel"));
        EXPECT_TRUE(car().activeSelf()); // only the counted hits take the vehicle away
        EXPECT_EQ(e().prefs().getInt(keys::Coin, 0), 0);
    }
}

TEST_F(GameplayTest, TheFinishPaysAtOnceAndShowsTheCompletionPanelLater) {
    startLevel(2, 3);
    engine::GameObject& finish = obj("World/Mode2/Level3/Finish");
    enter(finish);
    // The payment is stored on entry, 10 seconds before the level counts as complete. The same
    // 2000 is checked again at the end, to show that the panels pay nothing more.
    EXPECT_EQ(e().prefs().getInt(keys::Coin, 0), 2000);
    // The car is put exactly on the finish pose and made kinematic, so physics cannot push it away
    // while the player looks on.
    EXPECT_EQ(car().transform().position(), obj("World/Mode2/Level3/FinishPose").transform().position());
    EXPECT_TRUE(car().getComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_FALSE(finish.getComponent<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(finish.child(0)->activeSelf());
    EXPECT_TRUE(finish.child(1)->activeSelf());
    EXPECT_TRUE(car().child(0)->activeSelf());
    EXPECT_FALSE(active("CameraRig"));
    EXPECT_TRUE(rules().winsound->activeSelf());

    // Completion comes in two steps: at 10 seconds the outer panel opens with CmpAdsPnl and
    // progress is stored, and 1.65 seconds later CmpPnl takes its place.
    g.driver.advance(10 - kFrame);
    EXPECT_FALSE(active("Canvas/LevelComplete"));
    EXPECT_EQ(e().prefs().getInt(keys::levelsTwo, 0), 0);
    g.driver.frame();
    EXPECT_TRUE(active("Canvas/LevelComplete"));
    EXPECT_TRUE(active("Canvas/LevelComplete/CmpAdsPnl"));
    EXPECT_FALSE(active("Canvas/LevelComplete/CmpPnl"));
    // Level 3 stores 4, the number of the level after it.
    EXPECT_EQ(e().prefs().getInt(keys::levelsTwo, 0), 4);
    EXPECT_FALSE(obj("GameController").activeSelf());
    EXPECT_FALSE(finish.activeSelf());
    EXPECT_FALSE(car().child(0)->activeSelf());

    g.driver.advance(1.5 + 0.15 - kFrame);
    EXPECT_FALSE(active("Canvas/LevelComplete/CmpPnl"));
    g.driver.frame();
    EXPECT_TRUE(active("Canvas/LevelComplete/CmpPnl"));
    EXPECT_FALSE(active("Canvas/LevelComplete/CmpAdsPnl"));
    EXPECT_FALSE(car().activeSelf());
    EXPECT_EQ(e().prefs().getInt(keys::Coin, 0), 2000);
}

TEST_F(GameplayTest, LevelCompleteChangesProgressOncePerRun) {
    struct Case {
        int mode, level, storedBefore;
        const char* key;
        int after;
    };
    // The two keys follow different rules. count1 goes up by one whatever the level, so 7 becomes
    // 8 after level 5. levelsTwo becomes the level plus one but never drops: level 3 turns 0 into
    // 4 and leaves 6 alone, and level 5 turns 2 into 6.
    const Case cases[] = {
        {1, 1, 0, keys::count1, 1},    {1, 5, 7, keys::count1, 8},    {2, 3, 0, keys::levelsTwo, 4},
        {2, 3, 6, keys::levelsTwo, 6}, {2, 5, 2, keys::levelsTwo, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + ":" + std::to_string(c.level));
        e().prefs().setInt(c.key, c.storedBefore);
        startLevel(c.mode, c.level);
        game().LevelComplete();
        // The second call must change nothing; if it counted, the 7 stored in count1 would end as
        // 9.
        game().LevelComplete();
        EXPECT_EQ(e().prefs().getInt(c.key, 0), c.after);
    }
    // Both keys are cleared so that any progress written by a mode 3 run would show as a value
    // other than 0.
    e().prefs().setInt(keys::count1, 0);
    e().prefs().setInt(keys::levelsTwo, 0);
    startLevel(3, 1);
    game().LevelComplete();
    EXPECT_EQ(e().prefs().getInt(keys::count1, 0), 0);
    EXPECT_EQ(e().prefs().getInt(keys::levelsTwo, 0), 0);
}

TEST_F(GameplayTest, InstructionTriggersShowTheirPanels) {
    startLevel(1, 4);
    auto& list = game().Instructions;
    enter(prop("StopIns", true));
    EXPECT_TRUE(list[2]->activeSelf());
    g.driver.advance(1);
    EXPECT_FALSE(list[2]->activeSelf());
    enter(prop("SignalIns", true));
    // One trigger opens two panels with different lives: panel 4 goes within a second, while panel
    // 5 stays until the green signal is entered.
    EXPECT_TRUE(list[4]->activeSelf() && list[5]->activeSelf());
    g.driver.advance(1);
    EXPECT_FALSE(list[4]->activeSelf());
    EXPECT_TRUE(list[5]->activeSelf());
    enter(prop("GreenSignal", true));
    EXPECT_FALSE(list[5]->activeSelf());
    EXPECT_TRUE(active("Canvas/GoodFeedback"));
    g.driver.advance(1.5);
    EXPECT_FALSE(active("Canvas/GoodFeedback"));
    enter(prop("RedSignal", true));
    EXPECT_TRUE(active("Canvas/NotGoodFeedback"));
}

TEST_F(GameplayTest, AnIndicatorInstructionSlowsTheGameForPointEightScaledSeconds) {
    for (const char* tag : {"RightIndicator", "LeftIndicator"}) {
        SCOPED_TRACE(tag);
        startLevel(1, 5);
        const int panel = std::string(tag) == "RightIndicator" ? 0 : 1;
        enter(prop(tag, true));
        EXPECT_FLOAT_EQ(e().time().timeScale(), 0.7f);
        EXPECT_TRUE(game().Instructions[panel]->activeSelf());
        // CheckCubes may be null, so it is checked only where it exists.
        EXPECT_TRUE(game().CheckCubes == nullptr || game().CheckCubes->activeSelf());
        const double real0 = e().time().unscaledTime();
        g.driver.runUntil([&] { return e().time().timeScale() == 1.0f; }, 5);
        // The slowdown is timed in scaled seconds, so 0.8 of them at a scale of 0.7 last 0.8 /
        // 0.7, about 1.14 real seconds. The unscaled clock is what measures this.
        EXPECT_NEAR(e().time().unscaledTime() - real0, 0.8 / 0.7, kFrame);
        // The test has switched no indicator on by now, so the check closes the instruction and
        // gives the bad feedback.
        enter(prop("CheckIndicator", true));
        EXPECT_FALSE(game().Instructions[panel]->activeSelf());
        EXPECT_TRUE(active("Canvas/NotGoodFeedback"));
    }
}

TEST_F(GameplayTest, OverlappingFeedbackEachHidesOnItsOwnTime) {
    startLevel(1, 3);
    rules().Good();
    g.driver.advance(1);
    rules().Good();
    // Each call hides the panel 1.5 seconds after itself. The first, made at 0, ends at 1.5, when
    // the second has shown for only half a second; the second's own end at 2.5 then finds it
    // hidden already.
    g.driver.advance(0.5 + kFrame);
    EXPECT_FALSE(active("Canvas/GoodFeedback")); // the first one's end hides it
    g.driver.advance(1);
    EXPECT_FALSE(active("Canvas/GoodFeedback"));
}

TEST_F(GameplayTest, ParkingWithABalanceNearTheLargestStopsThereInsteadOfWrapping) {
    startLevel(2, 1);
    // The bay pays 2000 but only 500 fit below the largest int, so the balance must stop at
    // 2147483647.
    e().prefs().setInt(keys::Coin, 2147483647 - 500);
    takeTheWheelAt(0, 18);
    pedal(1);
    ASSERT_TRUE(g.driver.runUntil([&] { return active("Canvas/LevelComplete/CmpPnl"); }, 20));
    EXPECT_EQ(e().prefs().getInt(keys::Coin, 0), 2147483647);
}

TEST_F(GameplayTest, ACompleteTriggerGoesAwayHalfASecondAfterEntry) {
    startLevel(2, 1);
    engine::GameObject& gate = prop("compelete", true);
    enter(gate);
    g.driver.advance(0.5 - kFrame);
    EXPECT_TRUE(gate.activeSelf());
    g.driver.frame();
    EXPECT_FALSE(gate.activeSelf());
}

TEST_F(GameplayTest, PauseAndEscapeDuringTheWaitAfterParkingAreIgnoredAndTheBayPaysOnce) {
    startLevel(2, 1);
    takeTheWheelAt(0, 18);
    pedal(1);
    // The coins arrive at the moment of parking, which makes them the signal that the wait for the
    // completion panel has begun.
    ASSERT_TRUE(g.driver.runUntil([&] { return e().prefs().getInt(keys::Coin, 0) == 2000; }, 10));
    pedal(0);
    EXPECT_FALSE(active("Canvas/Controlls"));
    obj("Canvas/PauseBtn").getComponent<engine::Button>()->press();
    e().input().pressButton("Cancel");
    g.driver.frames(2);
    EXPECT_FALSE(active("Canvas/PausePanel"));
    // press() returns false here, since the pause panel holding this button never opened.
    EXPECT_FALSE(obj("Canvas/PausePanel/Restart").getComponent<engine::Button>()->press());
    // Twelve seconds cover the 10 second wait and the 1.65 seconds before CmpPnl. Coins and
    // progress then show that one parking paid and counted once.
    g.driver.advance(12);
    EXPECT_TRUE(active("Canvas/LevelComplete/CmpPnl"));
    EXPECT_EQ(e().prefs().getInt(keys::Coin, 0), 2000);
    EXPECT_EQ(e().prefs().getInt(keys::levelsTwo, 0), 2);
    EXPECT_EQ(events("_level_pause_"), 0);
    EXPECT_EQ(events("_leve_fail_"), 0);
}

TEST_F(GameplayTest, AfterParkingACameraShowsTheParkedCar) {
    startLevel(2, 3);
    enter(obj("World/Mode2/Level3/Finish"));
    g.driver.frame();
    // The camera drawn last is what the player sees.
    engine::Camera* shown = nullptr;
    e().forEachObject(
        [&](engine::GameObject& o) {
            // A camera counts only if it is enabled and its object is active along with its
            // parents. On equal depth the one visited later wins.
            for (auto* c : o.getComponents<engine::Camera>())
                if (c->enabled() && o.activeInHierarchy() && (!shown || c->depth >= shown->depth))
                    shown = c;
        },
        false);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->sees(car().transform().position(), 2, 16.0f / 9));
}

TEST_F(GameplayTest, TrafficCountsAsWhatItIs) {
    struct Case {
        const char* prefab;
        int hitsLeft;
        CollisionControl2::ObjectRef CollisionControl2::*voice; // what speaks, if anything
    };
    for (Case c : {Case{"TrafficCar", 4, nullptr}, Case{"TrafficWalker", 4, &CollisionControl2::malevoice},
                   Case{"TrafficWalkerFemale", 5, &CollisionControl2::femalevoice}}) {
        SCOPED_TRACE(c.prefab);
        startLevel(2, 2);
        takeTheWheelAt(0, -15);
        // The prefab stands 5 units ahead of the car, straight in its path.
        e().instantiate(c.prefab, {0, 0, -10}, {});
        pedal(1);
        // The voice is checked at 1.5 seconds, while it still speaks. The further 2.5 seconds
        // outlast the 2 second wait before a walker's hit is taken.
        g.driver.advance(1.5);
        pedal(-1);
        if (c.voice) {
            EXPECT_TRUE((rules().*c.voice)->activeSelf());
        }
        g.driver.advance(2.5);
        pedal(0);
        EXPECT_EQ(ClashCounting::clashvalue(e()), c.hitsLeft);
        // The crash sound plays once for each hit lost, so the female walker, who costs none,
        // makes no crash.
        EXPECT_EQ(game().Crash->plays(), 5 - c.hitsLeft);
    }
}

TEST_F(GameplayTest, CarParkingLevelFivesHarbourIsWithinReach) {
    startLevel(2, 5);
    takeTheWheelAt(30, 62); // past the bays, heading for the quay
    pedal(1);
    EXPECT_TRUE(g.driver.runUntil([&] { return game().WaterFall->plays() == 1; }, 6));
    // Falling in the water needs 3.15 seconds to bring the panel, well inside this limit.
    EXPECT_TRUE(g.driver.runUntil([&] { return active("Canvas/FailPanel"); }, 5));
}

TEST_F(GameplayTest, OnlyTheBayToParkInSoundsAndItFallsSilentWhenTheCarIsHidden) {
    startLevel(2, 1);
    // Every level's bays, active or not: only the target bays sound.
    int bays = 0;
    e().forEachObject([&](engine::GameObject& o) {
        if (o.compareTag("Park")) {
            EXPECT_EQ(o.parent()->name(), "TargetBay");
            ++bays;
        }
    });
    EXPECT_EQ(bays, 5);
    placeCar(0, 27); // in the target bay, short of the finish
    g.driver.frames(3);
    EXPECT_TRUE(game().ParkSound->gameObject().activeSelf());
    engine::GameObject& wall = prop("Obstacle");
    for (int i = 0; i < 5; ++i)
        hit(wall);
    // The fifth hit hides the car while it is still in the bay, so the sound has to stop without
    // the car driving out.
    g.driver.frames(2);
    EXPECT_FALSE(car().activeSelf());
    EXPECT_FALSE(game().ParkSound->gameObject().activeSelf());
}

TEST_F(GameplayTest, TheParkingBaySoundPlaysWhileTheVehicleIsInABay) {
    startLevel(2, 1);
    engine::GameObject& bay = prop("Park", true);
    auto& collider = *bay.getComponent<engine::Collider>();
    // The handlers are called directly with the bay's collider, so no car needs to be driven in or
    // out: staying turns the sound on, leaving turns it off.
    rules().onTriggerStay(collider);
    EXPECT_TRUE(game().ParkSound->gameObject().activeSelf());
    rules().onTriggerExit(collider);
    EXPECT_FALSE(game().ParkSound->gameObject().activeSelf());
}

} // namespace
