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
    // The cases sit on both sides of each limit: 0.6 m and 8 degrees together still earn 3 stars,
    // while 0.7 m, 9 degrees or one hit alone costs a star. Two faults give 1, and the last row,
    // bad in all three ways, stays at 1 because the rating never reaches zero here.
    const Case cases[] = {
        {{0.0f, 0, 0}, 3}, {{0.6f, 8, 0}, 3}, {{0.7f, 0, 0}, 2},  {{0.0f, 9, 0}, 2},
        {{0.0f, 0, 1}, 2}, {{0.7f, 9, 0}, 1}, {{2.0f, 40, 4}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(aids::starsFor(c.pose), c.stars)
            << c.pose.offCentre << " m, " << c.pose.skew << " deg, " << c.pose.hits << " hits";
    EXPECT_EQ(aids::starText(2), "\u2605\u2605\u2606");
}

TEST(ParkingStars, APoseIsMeasuredAcrossTheBayWhicheverWayTheCarFaces) {
    const engine::Vec3 bay{10, 0, 20}, east{1, 0, 0};
    // The bay's axis runs east, so the 3 m from x = 10 to x = 7 lie along it and drop out, and
    // only the 0.5 m in z is left.
    const aids::ParkedPose p = aids::poseInBay({7, 0, 20.5f}, {-1, 0, 0}, bay, east, 2);
    EXPECT_NEAR(p.offCentre, 0.5f, 1e-5f) << "only the sideways offset counts";
    EXPECT_NEAR(p.skew, 0, 1e-3f) << "tail first is straight too";
    EXPECT_EQ(p.hits, 2);
    // The facing (1, 0, 1) is not of unit length, yet must still measure 45 degrees.
    EXPECT_NEAR(aids::poseInBay({10, 0, 20}, {1, 0, 1}, bay, east, 0).skew, 45, 1e-3f);
}

class RatingRun : public GameplayTest {
protected:
    engine::GameObject& finish() { return obj("World/Mode2/Level1/Finish"); }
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
    // The 3 m in z run along the bay and do not count, so the pose is 0.2 m off, straight and
    // without a hit.
    parkAt({bay.x + 0.2f, 0, bay.z - 3}, 0);
    ASSERT_TRUE(active("Canvas/LevelComplete/CmpPnl/Stars"));
    EXPECT_EQ(stars(), "\u2605\u2605\u2605   best \u2605\u2605\u2605");
    EXPECT_EQ(e().prefs().getInt("best_stars_level1"), 3);
    EXPECT_EQ(e().prefs().getInt("levelsTwo"), 2) << "the progress key is the rules' own";
    EXPECT_EQ(e().prefs().getInt("Coin"), 2000);

    startLevel(2, 1);
    ClashCounting::clashvalue(e()) = 4; // one hit on the way
    // All three limits are broken here, which gives the lowest rating of 1, while the best from
    // the first run must survive in the text and in the prefs.
    parkAt({bay.x + 1.2f, 0, bay.z - 3}, 15);
    EXPECT_EQ(stars(), "\u2605\u2606\u2606   best \u2605\u2605\u2605");
    EXPECT_EQ(obj("Canvas/LevelComplete/CmpPnl/RatingDetail").getComponent<engine::Text>()->text,
              "1.2 m off centre, 15\u00b0 off straight, 1 hit");
    EXPECT_EQ(e().prefs().getInt("best_stars_level1"), 3);
}

} // namespace
