/*
 * Checks ZIRPlayer's steering, driving, sounds, victory and death, with a small receiver standing
 * where the game controller would be. SetUp starts the engine and runs one frame, so the vehicle
 * has already started when a test changes it. Headings are set on the transform while the wanted
 * direction is set separately, and the frames that follow turn one into the other. A last test
 * covers ZIRLockRotation in a scene of its own.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/animation/Animation.h"
#include "platform/engine/audio/AudioSource.h"
#include "support/TestEngine.h"
#include "zigzag/ZIRPlayer.h"

#include <gtest/gtest.h>

using engine::GameObject;
using engine::Vec3;

namespace {

// The result is signed, and a half turn comes out as positive 180. From 200 to 10 the plain
// difference is -190, so the way round is 170. From 359.5 to 720 it is 360.5, which shows that
// targets beyond a full circle are wrapped too.
TEST(ZigZagTurnDelta, AlwaysTheShorterWay) {
    struct Case {
        float current, target, delta;
    };
    for (Case k : {Case{350, 0, 10},
                   {0, 350, -10},
                   {0, 90, 90},
                   {90, 0, -90},
                   {0, 180, 180},
                   {10, 190, 180},
                   {200, 10, 170},
                   {45, 45, 0},
                   {359.5f, 720, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << k.current << " -> " << k.target);
        EXPECT_NEAR(ZIRPlayer::turnDelta(k.current, k.target), k.delta, 1e-3);
    }
}

// The victory clip is the only one the vehicle has, and the receiver shares the controller's tag
// and object name.
class ZigZagPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        t->scenes().setBuildList({{0, "ZigZag", [this](engine::Scene& s) {
                                       GameObject& gc = s.createObject("GameController");
                                       gc.setTag("GameController");
                                       sound = &gc.addComponent<engine::AudioSource>();
                                       gc.addComponent<Receiver>();
                                       GameObject& v = s.createObject("Vehicle");
                                       v.setTag("Player");
                                       p = &v.addComponent<ZIRPlayer>();
                                       auto& a = v.addComponent<engine::Animation>();
                                       a.clips = {{"PlayerVictory", 1, false, {}, {}}};
                                   }}});
        t.driver.start(0);
        t.driver.frame();
    }
    // Records each delay passed to GameOver, so a test sees both how often it was called and with
    // what value.
    struct Receiver : engine::Component {
        Receiver() {
            operation<engine::CallArg>("GameOver",
                                       [this](const engine::CallArg& a) { delays.push_back(a.asDouble()); });
        }
        std::vector<double> delays;
    };
    void setHeading(float degrees) { p->transform().setEulerAngles({0, degrees, 0}); }
    float heading() { return p->transform().eulerAngles().y; }

    testing_support::TestEngine t;
    ZIRPlayer* p = nullptr;
    engine::AudioSource* sound = nullptr;
};

// The share of the turn made in a frame is turnSpeed times the frame length, capped at the whole.
// At 0.001 s that is a tenth, so 5.5 degrees move by 0.55, while 5 degrees are already within the
// snap.
TEST_F(ZigZagPlayerTest, TurnProgressDependsOnTheFrameLength) {
    struct Case {
        double frame;
        float from, to, expected;
    };
    // turnSpeed 100: a 0.02 s frame covers the whole turn, a 0.005 s frame half of it; a
    // remaining 5 degrees (or less) snaps; 350 to 0 goes on through 360.
    for (Case k : {Case{0.02, 0, 90, 90},
                   {0.005, 0, 90, 45},
                   {0.001, 0, 5, 5},
                   {0.001, 85, 90, 90},
                   {0.001, 0, 5.5f, 0.55f},
                   {0.005, 350, 0, 355}}) {
        SCOPED_TRACE(testing::Message() << k.frame << ": " << k.from << " -> " << k.to);
        setHeading(k.from);
        p->turnDirection = k.to;
        // Runs a frame of an exact length, because that length is what the cases vary.
        t->runFrame(k.frame);
        EXPECT_NEAR(heading(), k.expected, 1e-3);
    }
}

TEST_F(ZigZagPlayerTest, DrivesForwardOnScaledTimeAndFreezesAtZero) {
    p->speed = 2;
    setHeading(90);
    // The wanted direction must match the heading, or the vehicle would turn back while driving
    // and leave the x axis.
    p->turnDirection = 90;
    // SetUp has already run a frame, so the start point is set explicitly. One second at speed 2
    // and time scale 1.3 then gives 2.6.
    p->transform().setPosition({});
    t->time().setTimeScale(1.3f);
    t.driver.advance(1);
    EXPECT_NEAR(p->transform().position().x, 2.6, 1e-3);
    EXPECT_NEAR(p->transform().position().z, 0, 1e-4);
    t->time().setTimeScale(0);
    p->SetTurn(0); // a heading sent while frozen waits for the game to resume
    t.driver.advance(1);
    EXPECT_NEAR(p->transform().position().x, 2.6, 1e-3);
    EXPECT_NEAR(heading(), 90, 1e-3);
}

TEST_F(ZigZagPlayerTest, TwoQuickTapsTurnBackFromWhereverItIs) {
    // Slow enough for one frame to leave the vehicle partway, clear of both ends.
    p->turnSpeed = 10;
    setHeading(0);
    p->SetTurn(90);
    t.driver.frame();
    float partway = heading();
    EXPECT_GT(partway, 5);
    EXPECT_LT(partway, 85);
    p->SetTurn(0);
    // Enough frames for the remaining angle to shrink into the snap range and end exactly on 0.
    t.driver.frames(60);
    EXPECT_NEAR(heading(), 0, 1e-3);
}

TEST_F(ZigZagPlayerTest, TurnSoundsComeFromTheList) {
    p->SetTurn(90); // no clips: silent
    EXPECT_EQ(sound->oneShots(), 0);
    p->soundTurn = {"a", "b"};
    // The direction is the same each time, so the count of ten shows that a sound plays even when
    // the heading does not change.
    for (int i = 0; i < 10; ++i)
        p->SetTurn(90);
    EXPECT_EQ(sound->oneShots(), 10);
    EXPECT_TRUE(sound->lastOneShot() == "a" || sound->lastOneShot() == "b");
}

TEST_F(ZigZagPlayerTest, VictoryStopsMovementAndTurnsButKeepsTheSounds) {
    p->soundTurn = {"a"};
    p->gameObject().sendMessage("Victory");
    EXPECT_TRUE(p->gameObject().getComponent<engine::Animation>()->isPlaying("PlayerVictory"));
    Vec3 at = p->transform().position();
    // The direction is still stored and its sound played, but the heading stays 0 because the
    // vehicle no longer turns.
    p->SetTurn(90);
    t.driver.advance(1);
    EXPECT_EQ(p->transform().position(), at);
    EXPECT_NEAR(heading(), 0, 1e-3);
    EXPECT_EQ(p->turnDirection, 90);
    EXPECT_EQ(sound->oneShots(), 1);
}

TEST_F(ZigZagPlayerTest, DeathAsksForTheEndScreenInTwoSecondsAndRemovesTheVehicle) {
    t->prefabs().add("Boom", [](GameObject&) {});
    // The round without an effect comes first, so nothing left from the other round can be found
    // in it.
    for (bool withEffect : {false, true}) {
        SCOPED_TRACE(withEffect);
        // Rebuilds the scene, as the vehicle of the previous round is gone.
        SetUp();
        p->deathEffect = withEffect ? "Boom" : "";
        p->transform().setPosition({3, 0, 4});
        auto vehicle = p->gameObject().ref();
        // The 7 sent along does not become the delay, which is 2 in both rounds.
        p->gameObject().sendMessage("Die", 7.0);
        t.driver.frame();
        EXPECT_FALSE(vehicle);
        // Looked up again each round, because the receiver belongs to the rebuilt scene.
        auto* receiver = t->findWithTag("GameController")->getComponent<Receiver>();
        EXPECT_EQ(receiver->delays, std::vector<double>{2});
        GameObject* effect = t->find("Boom");
        EXPECT_EQ(effect != nullptr, withEffect);
        if (effect) {
            EXPECT_EQ(effect->transform().position(), (Vec3{3, 0, 4}));
        }
    }
}

TEST(ZigZagLockRotation, HoldsTheWorldRotationWhileTheParentTurns) {
    testing_support::TestEngine t;
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    t->scenes().setBuildList({{0, "S", [&](engine::Scene& s) {
                                   parent = &s.createObject("Parent");
                                   child = &parent->createChild("Child");
                                   child->addComponent<ZIRLockRotation>();
                               }}});
    t.driver.start(0);
    t.driver.frame();
    // Taken after the first frame and before the parent turns. Without the component the child
    // would follow the 120 degree turn.
    engine::Quat held = child->transform().rotation();
    parent->transform().setEulerAngles({0, 120, 0});
    parent->transform().setPosition({4, 0, 0});
    t.driver.frame();
    EXPECT_LT(engine::Quat::angle(child->transform().rotation(), held), 1e-3);
    // Only the rotation is held: the child still moves with its parent.
    EXPECT_EQ(child->transform().position().x, 4);
}

} // namespace
