// The target bay is marked, the edge arrow points to it, and an intro hidden by an ad is shown
// again at the start button, all without changing the run's own flow.

#include "gameplay/GameplayFixture.h"

#include "gameplay/LevelTimings.h"
#include "gameplay/aids/BayGuide.h"
#include "gameplay/aids/IntroReplay.h"
#include "gameplay/aids/PlayerAids.h"
#include "platform/engine/physics/Physics.h"

using namespace gameplay_tests;

namespace {

// Moves the point into the box's own frame first, so the test also holds for a turned bay. The
// size is halved because the limits are measured from the box's centre, and height is ignored.
bool inside(engine::GameObject& box, engine::Vec3 world) {
    const engine::Vec3 local = box.transform().inverseTransformPoint(world);
    const engine::Vec3 size = box.getComponent<engine::BoxCollider>()->size();
    return std::abs(local.x) <= size.x * 0.5f && std::abs(local.z) <= size.z * 0.5f;
}

class SeeTheGoal : public GameplayTest {
protected:
    aids::BayGuide& guide() { return *obj("Canvas/BayGuide").getComponent<aids::BayGuide>(); }
    void untilStartButton() {
        g.driver.runUntil([&] { return active("Canvas/StartBtn"); }, 30);
    }
    void pressStart() {
        obj("Canvas/StartBtn").getComponent<engine::Button>()->press();
        // A press is followed by one frame so that the game can react before the test looks at the
        // scene.
        g.driver.frame();
    }
};

TEST_F(SeeTheGoal, TheGlowingBayIsTheFinishBayInEveryLevelAndTheTakenOnesAreDull) {
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        startLevel(2, level);
        const std::string root = "World/Mode2/Level" + std::to_string(level) + "/";
        engine::GameObject& bay = obj(root + "TargetBay");
        engine::GameObject& zone = obj(root + "TargetBay/ParkZone");
        g.driver.frames(2);
        engine::GameObject* finish = guide().target();
        // Stops the test here on null, since the next line dereferences the target.
        ASSERT_NE(finish, nullptr);
        EXPECT_EQ(finish->path(), root + "Finish") << "the arrow points to this level's finish";
        EXPECT_TRUE(inside(zone, finish->transform().position()));
        // Levels count from 1 and the list from 0, so level 1 reads entry 0. This checks the
        // rules' own finish position as well as the object that the arrow follows.
        EXPECT_TRUE(inside(
            zone, game().FinishPositions[static_cast<std::size_t>(level - 1)]->transform().position()));
        // The posts and the emissive fill are what set the target apart; the loop below demands
        // that the other bays have neither.
        EXPECT_TRUE(bay.find("Post0") &&
                    bay.find("Fill")->getComponent<engine::MeshRenderer>()->material.emissive);
        // Counts the bays that were really checked. Without the minimum of two below, a renamed
        // bay would leave the loop with nothing to test and the test would still pass.
        int taken = 0;
        for (auto& child : obj("World/Mode2/Level" + std::to_string(level)).children())
            if (child->name().ends_with("Bay") && child->name() != "TargetBay") {
                ++taken;
                EXPECT_FALSE(child->find("Post0")) << child->name();
                EXPECT_FALSE(child->find("Fill")->getComponent<engine::MeshRenderer>()->material.emissive);
            }
        EXPECT_GE(taken, 2);
    }
}

TEST(EdgeSpot, PointsFromTheEdgeTowardsAnOffScreenPoint) {
    struct Case {
        engine::Vec3 viewport;
        bool offScreen;
        const char* glyph;
    };
    // Viewport x and y run from 0 to 1 across the screen, and a negative z lies behind the camera.
    // The point (0.5, 0.5, -10) therefore counts as off screen although its x and y are central.
    const Case cases[] = {
        {{0.5f, 0.5f, 10}, false, ""},        // ahead
        {{1.6f, 0.5f, 10}, true, "\u2192"},   // off to the right
        {{-0.4f, 0.6f, 10}, true, "\u2190"},  // off to the left
        {{0.5f, 1.8f, 10}, true, "\u2191"},   // above
        {{0.5f, 0.5f, -10}, true, "\u2193"},  // right behind: turn round
        {{0.2f, 0.5f, -10}, true, "\u2193"},  // behind, a little left: turn round
        {{-3.0f, 0.5f, -10}, true, "\u2190"}, // behind, far to the left
    };
    for (const Case& c : cases) {
        const aids::EdgeSpot s = aids::edgeSpot(c.viewport);
        EXPECT_EQ(s.offScreen, c.offScreen) << c.viewport.x << "," << c.viewport.y << "," << c.viewport.z;
        EXPECT_STREQ(s.glyph, c.glyph);
        if (s.offScreen) {
            // The arrow must stay within a margin of 0.05 at the sides and 0.1 at top and bottom,
            // so an x of 1.6 has to come back to 0.95 or less. A visible point needs no arrow, so
            // its spot is not checked.
            EXPECT_TRUE(s.at.x >= 0.05f && s.at.x <= 0.95f && s.at.y >= 0.1f && s.at.y <= 0.9f)
                << s.at.x << "," << s.at.y;
        }
    }
}

TEST_F(SeeTheGoal, TheArrowShowsOnlyWhileTheBayIsOutOfTheDrivingViewAndCanBeSwitchedOff) {
    startLevel(2, 1);
    untilStartButton();
    pressStart();
    // The seat belt button comes up only after the start press, and the arrow is checked once both
    // are done, when the driving view is in use.
    g.driver.runUntil([&] { return active("Canvas/SeatBeltBtn"); }, 5);
    obj("Canvas/SeatBeltBtn").getComponent<engine::Button>()->press();
    g.driver.frames(2);
    EXPECT_FALSE(active("Canvas/BayGuide/Arrow")) << "the bay is ahead of the start";
    // Turn the car round: the bay is behind it.
    car().transform().setRotation(engine::Quat::axisAngle(engine::Vec3::up(), 180));
    // The turn gets thirty frames to show in the view before the arrow is read.
    g.driver.frames(30);
    ASSERT_TRUE(active("Canvas/BayGuide/Arrow"));
    const std::string text = obj("Canvas/BayGuide/Arrow/Text").getComponent<engine::Text>()->text;
    // The distance in the middle depends on the camera and the car, so only the fixed ends of the
    // text are compared.
    EXPECT_TRUE(text.starts_with("\u2193 BAY ") && text.ends_with(" m")) << text;

    obj("Canvas/SettingsBtn").getComponent<engine::Button>()->press();
    obj("Canvas/SettingPanel1/Assists").getComponent<engine::Button>()->press();
    ASSERT_TRUE(active("Canvas/AssistsPanel"));
    auto& toggle = obj("Canvas/AssistsPanel/Toggleaid_bay_guide");
    EXPECT_EQ(toggle.find("Caption")->getComponent<engine::Text>()->text, "Bay guide: ON");
    toggle.getComponent<engine::Button>()->press();
    EXPECT_EQ(toggle.find("Caption")->getComponent<engine::Text>()->text, "Bay guide: OFF");
    // The fallback of 1 means that a missing key would read as on, so 0 proves that the switch was
    // saved.
    EXPECT_EQ(e().prefs().getInt("aid_bay_guide", 1), 0);
    // Both panels are closed, the inner one first, so that a hidden arrow below comes from the
    // switch and not from an open menu.
    obj("Canvas/AssistsPanel/Ok").getComponent<engine::Button>()->press();
    obj("Canvas/SettingPanel1/Ok").getComponent<engine::Button>()->press();
    g.driver.frames(2);
    EXPECT_FALSE(active("Canvas/SettingPanel1"));
    EXPECT_FALSE(active("Canvas/BayGuide/Arrow"));
    // The car still faces away, so the arrow must return as soon as the aid is on again.
    aids::setOn(e(), aids::Aid::BayGuide, true);
    g.driver.frames(2);
    EXPECT_TRUE(active("Canvas/BayGuide/Arrow"));
}

TEST_F(SeeTheGoal, AnIntroCoveredByAnAdIsShownAgainAtTheStartButtonWithoutMovingIt) {
    startLevel(2, 3);
    const double t0 = e().time().time() - kFrame;
    e().overlays().showFullScreen({"Interstitial", false, 0, 5, false, {}});
    // Time runs on by 4 under the ad. The expected time below adds nothing for this, so a start
    // button held back by the ad would fail the check.
    g.driver.advance(4);
    e().overlays().clearFullScreen();
    untilStartButton();
    // Entry 2 holds the camera wait of level 3; the black screen and the delay up to the button
    // follow it.
    const double expected =
        gameplay::kIntroCameraWaits[2] + gameplay::kIntroBlackScreen + gameplay::kIntroToStartButton;
    // The button can only be noticed at a frame boundary, so the tolerance is one frame plus a
    // little for rounding.
    EXPECT_NEAR(e().time().time() - t0, expected, kFrame * 1.01) << "the start button keeps its time";
    g.driver.frame();
    EXPECT_TRUE(active("IntroReplay/BayReplayCam"));
    EXPECT_TRUE(active("Canvas/BayReplayCaption"));
    // Being active is not enough: the replay camera must also be the one in use.
    EXPECT_EQ(engine::Camera::current(e())->gameObject().name(), "BayReplayCam");
    pressStart();
    g.driver.frame();
    EXPECT_FALSE(active("IntroReplay/BayReplayCam")) << "start ends the replay";
    EXPECT_FALSE(active("Canvas/BayReplayCaption"));
}

TEST_F(SeeTheGoal, AnIntroSeenWholeIsNotReplayedAndTheReplayEndsByItself) {
    startLevel(2, 1);
    untilStartButton();
    // Three frames are ample, since a replay that is due shows one frame after the start button,
    // as the second half of this test relies on.
    g.driver.frames(3);
    EXPECT_FALSE(active("IntroReplay/BayReplayCam"));

    startLevel(2, 1);
    // Pausing the application during the intro counts as missing it, just as a covering ad does.
    e().notifyApplicationPause(true);
    g.driver.advance(2);
    e().notifyApplicationPause(false);
    untilStartButton();
    g.driver.frame();
    EXPECT_TRUE(active("IntroReplay/BayReplayCam"));
    // Nothing is pressed here, so the replay has to run out by itself and leave the start button
    // waiting.
    g.driver.advance(5.1);
    EXPECT_FALSE(active("IntroReplay/BayReplayCam"));
    EXPECT_TRUE(active("Canvas/StartBtn"));
}

} // namespace
