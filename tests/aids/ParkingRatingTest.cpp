// Stars follow a table of poses, and a parked run writes them (and the level's best) on the
// completion panel under keys of our own.

#include "gameplay/GameplayFixture.h"

#include "gameplay/aids/ParkingRating.h"

using namespace gameplay_tests;

namespace {

TEST(ParkingStars, FollowTheTableOfPoses) {
    struct Case {
        aids::ParkedPose pose;
        int stars;
    };
    // The rows probe each limit by itself: 0.6 m with 8 degrees still earns three stars, while 0.7
    // m, 9 degrees or one hit alone costs one. Two faults together leave one star, and so do three
    // gross ones, so a finished park never drops below one.
    const Case cases[] = {
        {{0.0f, 0, 0}, 3}, {{0.6f, 8, 0}, 3}, {{0.7f, 0, 0}, 2},  {{0.0f, 9, 0}, 2},
        {{0.0f, 0, 1}, 2}, {{0.7f, 9, 0}, 1}, {{2.0f, 40, 4}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(aids::starsFor(c.pose), c.stars)
            << c.pose.offCentre << " m, " << c.pose.skew << " deg, " << c.pose.hits << " hits";
    // Unearned stars are drawn hollow, so the text is three glyphs long whatever the score.
    EXPECT_EQ(aids::starText(2), "\u2605\u2605\u2606");
}

TEST(ParkingStars, APoseIsMeasuredAcrossTheBayWhicheverWayTheCarFaces) {
    const engine::Vec3 bay{10, 0, 20}, east{1, 0, 0};
    // The car sits at (-3, 0.5) from the bay's centre in x and z. The bay runs along x, so the 3 m
    // lie along it and drop out, and only the 0.5 m across it is left. The heading is exactly
    // opposite to the bay's, which counts as 0 degrees and not 180.
    const aids::ParkedPose p = aids::poseInBay({7, 0, 20.5f}, {-1, 0, 0}, bay, east, 2);
    EXPECT_NEAR(p.offCentre, 0.5f, 1e-5f) << "only the sideways offset counts";
    EXPECT_NEAR(p.skew, 0, 1e-3f) << "tail first is straight too";
    EXPECT_EQ(p.hits, 2);
    // The heading (1, 0, 1) is not of unit length, so the angle must not depend on its length.
    EXPECT_NEAR(aids::poseInBay({10, 0, 20}, {1, 0, 1}, bay, east, 0).skew, 45, 1e-3f);
}

class RatingRun : public GameplayTest {
protected:
    engine::GameObject& finish() { return obj("World/Mode2/Level1/Finish"); }
    // Puts the car in place, runs one frame with it there, and only then enters the finish, so the
    // pose is rated where the car was put. Callers read the panel's texts once it is up.
    void parkAt(engine::Vec3 at, float yaw) {
        car().transform().setPosition(at);
        car().transform().setRotation(engine::Quat::axisAngle(engine::Vec3::up(), yaw));
        g.driver.frame();
        enter(finish());
        g.driver.runUntil([&] { return active("Canvas/LevelComplete/CmpPnl"); }, 20);
    }
    std::string stars() {
        return obj("Canvas/LevelComplete/CmpPnl/Stars").getComponent<engine::Text>()->text;
    }
};

TEST_F(RatingRun, AStraightCentredRunEarnsThreeStarsAndTheBestIsKept) {
    startLevel(2, 1);
    const engine::Vec3 bay = game().FinishPositions[0]->transform().position();
    parkAt({bay.x + 0.2f, 0, bay.z - 3}, 0);
    ASSERT_TRUE(active("Canvas/LevelComplete/CmpPnl/Stars"));
    EXPECT_EQ(stars(), "\u2605\u2605\u2605   best \u2605\u2605\u2605");
    EXPECT_EQ(e().prefs().getInt("best_stars_level1"), 3);
    EXPECT_EQ(e().prefs().getInt("levelsTwo"), 2) << "the progress key is the rules' own";
    EXPECT_EQ(e().prefs().getInt("Coin"), 2000);

    startLevel(2, 1);
    // The counter runs down: 4 is shown as "1 hit" below, and the next test needs five hits to
    // fail.
    ClashCounting::clashvalue(e()) = 4; // one hit on the way
    // 1.2 m, 15 degrees and a hit each break a limit, which gives one star; the stored best of
    // three must survive the worse run.
    parkAt({bay.x + 1.2f, 0, bay.z - 3}, 15);
    EXPECT_EQ(stars(), "\u2605\u2606\u2606   best \u2605\u2605\u2605");
    EXPECT_EQ(obj("Canvas/LevelComplete/CmpPnl/RatingDetail").getComponent<engine::Text>()->text,
              "1.20 m off centre, 15.0\u00b0 off straight, 1 hit");
    EXPECT_EQ(e().prefs().getInt("best_stars_level1"), 3);
}

// Pausing holds the car and a fail ends the run: neither is a park, so neither earns stars, and
// a pause far off the bay does not stand in for the park that follows.
TEST_F(RatingRun, OnlyAParkInTheBayIsRatedFromItsPoseThere) {
    startLevel(2, 1);
    const engine::Vec3 bay = game().FinishPositions[0]->transform().position();
    // Rated here, 20 m off and turned by 40 degrees, the run would get one star, so the three
    // stars below show that the later pose was used.
    takeTheWheelAt(bay.x + 20, bay.z - 10, 40);
    press("Canvas/PauseBtn");
    g.driver.advance(3);
    EXPECT_FALSE(e().prefs().hasKey("best_stars_level1")) << "a pause is not a park";
    press("Canvas/PausePanel/Resume");
    g.driver.advance(0.5);
    parkAt({bay.x, 0, bay.z - 3}, 0);
    EXPECT_EQ(stars(), "\u2605\u2605\u2605   best \u2605\u2605\u2605");
    EXPECT_EQ(obj("Canvas/LevelComplete/CmpPnl/RatingDetail").getComponent<engine::Text>()->text,
              "0.00 m off centre, 0.0\u00b0 off straight, 0 hits");

    // The park above has just stored this key, so it has to go before its absence can mean
    // anything.
    e().prefs().remove("best_stars_level1");
    startLevel(2, 1);
    takeTheWheelAt(bay.x + 3, bay.z - 10);
    for (int i = 0; i < 5; ++i)
        hit(prop("onetouch"));
    ASSERT_TRUE(g.driver.runUntil([&] { return active("Canvas/FailPanel"); }, 20));
    // Gives a late rating time to be written before the key is checked.
    g.driver.advance(2);
    EXPECT_FALSE(e().prefs().hasKey("best_stars_level1")) << "a failed run is not rated";
}

// The star is decided on what the panel shows: 0.65 m is "0.65 m" and one star short.
TEST_F(RatingRun, TheDetailShowsTheFigureThatDecided) {
    startLevel(2, 1);
    const engine::Vec3 bay = game().FinishPositions[0]->transform().position();
    // 0.65 lies between the table's 0.6, which passes, and 0.7, which does not. With a single
    // decimal the panel could read 0.6 beside two stars.
    parkAt({bay.x + 0.65f, 0, bay.z - 3}, 0);
    EXPECT_EQ(stars(), "\u2605\u2605\u2606   best \u2605\u2605\u2606");
    EXPECT_EQ(obj("Canvas/LevelComplete/CmpPnl/RatingDetail").getComponent<engine::Text>()->text,
              "0.65 m off centre, 0.0\u00b0 off straight, 0 hits");
}

} // namespace
