/*
 * The autopilot drives levels 1 to 5 of modes 1 and 2 with vehicles 1 to 5, and every drive must
 * end on the completion panel with the clash value still at 5. everyRun builds the list of runs,
 * gtest makes one test of each entry, and the trace kept by the drive is printed when a check
 * fails.
 */
#include "GameplayFixture.h"

using namespace gameplay_tests;

namespace {

struct LevelRun {
    int mode, level, vehicle;
};

class AutopilotTest : public GameplayTest, public ::testing::WithParamInterface<LevelRun> {};

TEST_P(AutopilotTest, FinishesTheLevelWithoutAHit) {
    const LevelRun r = GetParam();
    startLevel(r.mode, r.level, r.vehicle);
    const Drive drive = driveWithAutopilot(240);
    LevelSelection& levels = *LevelSelection::Instance(e());
    g.driver.frame();
    EXPECT_TRUE(drive.ended) << drive.trace;
    EXPECT_TRUE(levels.CmpPnl->activeInHierarchy()) << drive.trace;
    EXPECT_EQ(ClashCounting::clashvalue(e()), 5) << drive.trace;
    EXPECT_TRUE(g.log->contains("Autopilot: level complete"));
}

std::vector<LevelRun> everyRun() {
    std::vector<LevelRun> runs;
    for (int vehicle = 1; vehicle <= 5; ++vehicle)
        for (int mode = 1; mode <= 2; ++mode)
            for (int level = 1; level <= 5; ++level)
                runs.push_back({mode, level, vehicle});
    // 5 vehicles x 2 modes x 5 levels make 50 runs.
    return runs;
}

INSTANTIATE_TEST_SUITE_P(EveryLevelAndVehicle, AutopilotTest, ::testing::ValuesIn(everyRun()),
                         [](const ::testing::TestParamInfo<LevelRun>& run) {
                             // gtest needs unique names without spaces: {2, 3, 4} becomes
                             // Mode2Level3Vehicle4.
                             return "Mode" + std::to_string(run.param.mode) + "Level" +
                                    std::to_string(run.param.level) + "Vehicle" +
                                    std::to_string(run.param.vehicle);
                         });

} // namespace
