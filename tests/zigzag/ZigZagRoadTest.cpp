#include "ZigZagFixture.h"

using namespace zigzag_test;

namespace {

class ZigZagRoadTest : public ZigZagFixture {
protected:
    void withRuns(float length) {
        configure = [length](ZIRGameController& z) { z.roadSectionLength = {length, length}; };
        load();
    }
};

TEST_F(ZigZagRoadTest, CornersAndRunsAlternateAndTurnWithTheRoad) {
    withRuns(2);
    c->createSection(4); // corner, run of 2, corner, run of 2
    auto corners = roots("Turn"), straights = roots("Straight");
    ASSERT_EQ(corners.size(), 2u);
    ASSERT_EQ(straights.size(), 4u);
    // From the start at the origin: a corner ahead on +z, a +x stretch, a corner turned to 180,
    // then a +z stretch with the template's rotation.
    EXPECT_EQ(corners[0]->transform().position(), (Vec3{0, 0, 2}));
    EXPECT_NEAR(heading(*corners[0]), 0, 1e-3);
    EXPECT_EQ(straights[0]->transform().position(), (Vec3{2, 0, 2}));
    EXPECT_EQ(straights[1]->transform().position(), (Vec3{4, 0, 2}));
    EXPECT_NEAR(heading(*straights[0]), 90, 1e-3);
    EXPECT_EQ(corners[1]->transform().position(), (Vec3{6, 0, 2}));
    EXPECT_NEAR(heading(*corners[1]), 180, 1e-3);
    EXPECT_EQ(straights[3]->transform().position(), (Vec3{6, 0, 6}));
    EXPECT_NEAR(heading(*straights[3]), 0, 1e-3);
    EXPECT_EQ(c->nextRoadSection.get(), straights[3]);
    EXPECT_EQ(c->roadDirection, 0);
    EXPECT_FALSE(c->previousWasATurn);
}

TEST_F(ZigZagRoadTest, EmptyRunPutsTwoCornersInARow) {
    withRuns(0);
    c->createSection(3); // corner, empty run, corner
    auto corners = roots("Turn");
    ASSERT_EQ(corners.size(), 2u);
    EXPECT_TRUE(roots("Straight").empty());
    EXPECT_EQ(corners[0]->transform().position(), (Vec3{0, 0, 2}));
    EXPECT_EQ(corners[1]->transform().position(), (Vec3{2, 0, 2}));
    EXPECT_NEAR(heading(*corners[1]), 180, 1e-3);
    EXPECT_TRUE(c->previousWasATurn);
}

TEST_F(ZigZagRoadTest, RunLengthsRoundHalvesToEven) {
    for (auto [drawn, pieces] : {std::pair{2.5f, 2}, {4.5f, 4}, {3.5f, 4}, {0.4f, 0}}) {
        SCOPED_TRACE(drawn);
        withRuns(drawn);
        c->createSection(2);
        EXPECT_EQ(roots("Straight").size(), static_cast<std::size_t>(pieces));
    }
}

TEST_F(ZigZagRoadTest, MissingTemplatesSkipTheirSections) {
    configure = [](ZIRGameController& z) { z.roadStraight.clear(); };
    load();
    c->createSection(3); // a corner, then nothing: no straight template
    EXPECT_EQ(roots("Turn").size(), 1u);
    EXPECT_TRUE(c->previousWasATurn);
}

TEST_F(ZigZagRoadTest, GroundDetailsOnlyBesideInnerPiecesAndClearOfTheRoad) {
    for (auto [runLength, details] : {std::pair{1, 0}, {2, 0}, {3, 1}, {5, 3}}) {
        SCOPED_TRACE(runLength);
        auto length = static_cast<float>(runLength);
        configure = [length](ZIRGameController& z) {
            z.roadSectionLength = {length, length};
            z.groundDetails = {"Detail"};
        };
        load();
        c->createSection(2); // the run lies on a +x stretch
        auto placed = roots("Detail");
        ASSERT_EQ(placed.size(), static_cast<std::size_t>(details));
        auto straights = roots("Straight");
        for (std::size_t i = 0; i < placed.size(); ++i) {
            Vec3 piece = straights[i + 1]->transform().position();
            Vec3 at = placed[i]->transform().position();
            EXPECT_FLOAT_EQ(at.x, piece.x);
            // Moved along the piece's right (-z on a +x stretch) by between base and base + 4,
            // base being half the detail's width plus the road size.
            EXPECT_GE(piece.z - at.z, 2.5f - 1e-4f);
            EXPECT_LE(piece.z - at.z, 6.5f + 1e-4f);
        }
    }
}

TEST_F(ZigZagRoadTest, WeightedPickUpsOnePerStraightPieceOnOneLine) {
    configure = [](ZIRGameController& z) {
        z.roadSectionLength = {5, 5};
        z.itemDrops = {{"PickA", 3}, {"PickB", 1}, {"PickA", 0}};
        z.itemDropOffset = 0.5f;
    };
    load();
    EXPECT_EQ(c->itemDropList, (std::vector<std::string>{"PickA", "PickA", "PickA", "PickB"}));
    c->createSection(200);
    auto a = roots("PickA"), b = roots("PickB");
    EXPECT_EQ(a.size() + b.size(), roots("Straight").size());
    EXPECT_GT(a.size(), 2 * b.size()); // 3 : 1 over 500 pieces
    // The first run lies along +x: its pick-ups share one sideways offset within the bound.
    auto straights = roots("Straight");
    std::vector<GameObject*> all;
    for (auto& r : t->activeScene().roots())
        if (r->name() == "PickA" || r->name() == "PickB")
            all.push_back(r.get());
    float offset = all[0]->transform().position().z - straights[0]->transform().position().z;
    EXPECT_LE(std::fabs(offset), 0.5f);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(all[i]->transform().position().x, straights[i]->transform().position().x);
        EXPECT_NEAR(all[i]->transform().position().z - straights[i]->transform().position().z, offset, 1e-5);
    }
}

TEST_F(ZigZagRoadTest, RoadGrowsAheadOfTheVehicleOneSectionPerFrame) {
    withVehicle = true;
    configure = [](ZIRGameController& z) { z.precreateRoads = 3; };
    load();
    std::size_t before = roots("Turn").size() + roots("Straight").size();
    t.driver.frame();
    std::size_t after = roots("Turn").size() + roots("Straight").size();
    EXPECT_LE(after - before, 5u); // one section: a corner or a run of up to 5
    EXPECT_GT(after, before);
    t.driver.frames(200);
    EXPECT_GE(Vec3::distance(c->nextRoadSection->transform().position(), Vec3{}), 20.0f);
}

} // namespace
