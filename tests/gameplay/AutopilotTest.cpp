#include "GameplayFixture.h"

#include "app/Autopilot.h"
#include "platform/vehicle/VehicleController.h"

#include <cstdio>

using namespace gameplay_tests;

namespace {

struct LevelRun {
    int mode, level, vehicle;
};

class AutopilotTest : public GameplayTest, public ::testing::WithParamInterface<LevelRun> {};

TEST_P(AutopilotTest, FinishesTheLevelWithoutAHit) {
    const LevelRun r = GetParam();
    startLevel(r.mode, r.level, r.vehicle);
    e().activeScene().createObject("Autopilot").addComponent<app::Autopilot>();
    LevelSelection& levels = *LevelSelection::Instance(e());
    std::string trace;
    int frame = 0;
    const bool done = g.driver.runUntil(
        [&] {
            if (++frame % 60 == 0 && CarSelection::activePlayer(e())) {
                auto p = CarSelection::activePlayer(e())->transform().position();
                auto* v = CarSelection::activePlayer(e())->getComponent<engine::VehicleController>();
                char line[160];
                std::snprintf(line, sizeof line,
                              "t=%.0f (%.1f, %.1f) %.1f km/h gas %.2f brake %.2f steer %.2f%s hits left %d\n",
                              e().time().time(), p.x, p.z, v->currentSpeed(), v->throttleInput(),
                              v->brakeInput(), v->steeringInput(), v->engineRunning() ? "" : " (engine off)",
                              ClashCounting::clashvalue(e()));
                trace += line;
            }
            return levels.CmpPnl->activeInHierarchy() || game().FailPanel->activeInHierarchy();
        },
        240);
    g.driver.frame();
    EXPECT_TRUE(done) << trace;
    EXPECT_TRUE(levels.CmpPnl->activeInHierarchy()) << trace;
    EXPECT_EQ(ClashCounting::clashvalue(e()), 5) << trace;
    EXPECT_TRUE(g.log->contains("Autopilot: level complete"));
}

std::vector<LevelRun> everyRun() {
    std::vector<LevelRun> runs;
    for (int vehicle = 1; vehicle <= 5; ++vehicle)
        for (int mode = 1; mode <= 2; ++mode)
            for (int level = 1; level <= 5; ++level)
                runs.push_back({mode, level, vehicle});
    return runs;
}

INSTANTIATE_TEST_SUITE_P(EveryLevelAndVehicle, AutopilotTest, ::testing::ValuesIn(everyRun()),
                         [](const ::testing::TestParamInfo<LevelRun>& run) {
                             return "Mode" + std::to_string(run.param.mode) + "Level" +
                                    std::to_string(run.param.level) + "Vehicle" +
                                    std::to_string(run.param.vehicle);
                         });

} // namespace
