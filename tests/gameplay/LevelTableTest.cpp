// Every level beyond the five, as the player meets it: its file loads, the autopilot parks in
// it in the real physics without a hit, and the bay has the room its file claims. CI plays
// every level file and two weeks of daily levels; a year of days is
// `PARKING_ALL_LEVELS=1 ctest -R LevelTable` (README).
#include "GameplayFixture.h"

#include "core/CurrentSelection.h"
#include "levels/Catalogue.h"
#include "platform/engine/physics/Physics.h"

#include <cstdlib>

using namespace gameplay_tests;

namespace {

bool everyLevel() {
    const char* all = std::getenv("PARKING_ALL_LEVELS");
    return all && *all && std::string(all) != "0";
}

std::vector<std::string> levelIds() {
    const levels::Catalogue c = levels::loadCatalogue(levels::levelDirectory());
    std::vector<std::string> ids;
    for (const levels::Level& l : c.levels)
        ids.push_back(l.id);
    // Two weeks of days (Monday to Sunday twice: every difficulty the daily level has), or a year.
    const levels::Date first{2027, 1, 4};
    const int days = everyLevel() ? 365 : 14;
    for (int d = 0; d < days; ++d)
        ids.push_back(std::string(levels::kDailyPrefix) +
                      levels::dateText(levels::dateOfDay(levels::dayNumber(first) + d)));
    return ids;
}

class LevelTable : public GameplayTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(LevelTable, TheAutopilotParksWithoutAHit) {
    core::selection(e()).levelId = GetParam();
    startLevel(2, core::kLevelFromData, 1);
    const levels::Level* level = levels::current(e());
    ASSERT_NE(level, nullptr) << GetParam();
    EXPECT_FALSE(g.log->contains("none proven")) << "no attempt of the day proven: a stand-in is played";
    EXPECT_GE(levels::measure(*level).room + 1e-3f, level->margin) << "less room round the bay than claimed";
    // The vehicle the room was measured for is the one driven.
    auto* box = CarSelection::activePlayer(e())->getComponent<engine::BoxCollider>();
    EXPECT_EQ(box->size().x, levels::vehicleSize(level->vehicle).x);
    EXPECT_EQ(box->size().z, levels::vehicleSize(level->vehicle).y);
    const Drive drive = driveWithAutopilot(180);
    LevelSelection& levels = *LevelSelection::Instance(e());
    EXPECT_TRUE(drive.ended) << drive.trace;
    EXPECT_TRUE(levels.CmpPnl->activeInHierarchy()) << drive.trace;
    EXPECT_EQ(ClashCounting::clashvalue(e()), 5) << drive.trace;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelTable, ::testing::ValuesIn(levelIds()),
                         [](const ::testing::TestParamInfo<std::string>& run) {
                             std::string name;
                             for (char c : run.param)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

} // namespace
