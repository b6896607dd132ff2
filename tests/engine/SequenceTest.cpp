/*
 * Checks sequences, which are chains of waits and actions that a component starts and the engine
 * carries on frame by frame. The fixture starts scene A with one owner and its recorder; the tests
 * then drive time to just before and just after a due moment. They also cover what ends a sequence
 * early: a deactivated or destroyed owner, a scene load, or a cancelled named call.
 */
#include "platform/engine/Engine.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Recorder : Component {
    std::vector<std::string> events;
    void note(std::string e) { events.push_back(std::move(e)); }
};

class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        t->scenes().setBuildList({{0, "A",
                                   [this](Scene& s) {
                                       owner = &s.createObject("Owner");
                                       rec = &owner->addComponent<Recorder>();
                                   }},
                                  {1, "B", [](Scene& s) { s.createObject("Other"); }}});
        t.driver.start(0);
    }
    double now() { return t->time().time(); }
    testing_support::TestEngine t;
    // These are plain pointers into scene A. They must not be used once the owner is destroyed or
    // scene B has loaded.
    GameObject* owner = nullptr;
    Recorder* rec = nullptr;
};

TEST_F(SequenceTest, WaitsInScaledTimeAndRunsActionsUpToTheFirstWaitAtOnce) {
    double at = -1;
    rec->startSequence(Sequence().then([&] { rec->note("first"); }).wait(0.9).then([&] { at = now(); }));
    EXPECT_EQ(rec->events, std::vector<std::string>{"first"});
    double started = now();
    t.driver.advance(0.9 - 1.0 / 60);
    EXPECT_LT(at, 0);
    t.driver.frame();
    EXPECT_NEAR(at - started, 0.9, 1e-9);
}

TEST_F(SequenceTest, SumOfWaitsLandsOnTheExactFrame) {
    bool done = false;
    // The waits add up to 5.45 seconds, or 54 + 33 + 90 + 150 = 327 frames of 1/60. If rounding
    // cost any wait a frame, the action would come late.
    rec->startSequence(Sequence().wait(0.9).wait(0.55).wait(1.5).wait(2.5).then([&] { done = true; }));
    t.driver.advance(5.45 - 1.0 / 60);
    EXPECT_FALSE(done);
    t.driver.frame();
    EXPECT_TRUE(done);
}

TEST_F(SequenceTest, TimeScaleZeroHoldsWaitsAndRealtimeZeroIsNextFrame) {
    bool scaled = false, realtime = false;
    t->time().setTimeScale(0);
    rec->startSequence(Sequence().wait(0.1).then([&] { scaled = true; }));
    // Even a real-time wait of zero gives up the current frame, so the action does not run inside
    // startSequence.
    rec->startSequence(Sequence().waitRealtime(0).then([&] { realtime = true; }));
    EXPECT_FALSE(realtime);
    t.driver.frame();
    EXPECT_TRUE(realtime);
    // Ten seconds of frames add nothing to scaled time. Once the scale is back at 1, the full 0.1
    // seconds still have to pass.
    t.driver.advance(10);
    EXPECT_FALSE(scaled);
    t->time().setTimeScale(1);
    t.driver.advance(0.1);
    EXPECT_TRUE(scaled);
}

TEST_F(SequenceTest, DeactivatedOrDestroyedOwnerStopsItsSequences) {
    int ran = 0;
    rec->startSequence(Sequence().wait(0.5).then([&] { ++ran; }));
    owner->setActive(false);
    owner->setActive(true); // reactivation does not bring the sequence back
    // One second is well past the 0.5 second wait, so a sequence that had survived would have run.
    t.driver.advance(1);
    EXPECT_EQ(ran, 0);

    rec->startSequence(Sequence().wait(0.5).then([&] { ++ran; }));
    t->destroy(*owner);
    t.driver.advance(1);
    EXPECT_EQ(ran, 0);
}

TEST_F(SequenceTest, SceneLoadEndsEverySequenceOfTheOldScene) {
    int ran = 0;
    rec->startSequence(Sequence().wait(0.5).then([&] { ++ran; }));
    // The owner goes with scene A, and its pending action must not run in scene B.
    t->scenes().loadScene(1);
    t.driver.advance(1);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(t->activeScene().name(), "B");
}

TEST_F(SequenceTest, SeveralSequencesOfOneObjectRunSideBySide) {
    rec->startSequence(
        Sequence().wait(0.2).then([&] { rec->note("a1"); }).wait(0.2).then([&] { rec->note("a2"); }));
    rec->startSequence(Sequence().wait(0.3).then([&] { rec->note("b1"); }));
    t.driver.advance(0.5);
    // Due times are 0.2 for a1, 0.3 for b1 and 0.4 for a2, so the order shows that neither
    // sequence waits for the other.
    EXPECT_EQ(rec->events, (std::vector<std::string>{"a1", "b1", "a2"}));
}

TEST_F(SequenceTest, DelayedNamedCallRunsOnceAndCanBeCancelled) {
    int calls = 0;
    rec->operation("Tick", [&] { ++calls; });
    rec->invoke("Tick", 0.25);
    rec->invoke("Tick", 0.5);
    EXPECT_TRUE(rec->isInvoking("Tick"));
    t.driver.advance(0.25);
    EXPECT_EQ(calls, 1);
    // The call due at 0.25 has run, and cancelling by name removes the one still waiting for 0.5.
    rec->cancelInvoke("Tick");
    t.driver.advance(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(rec->isInvoking("Tick"));
}

} // namespace
