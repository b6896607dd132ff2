// The zig-zag scene played through the parking executable: a scripted walk of its screens and an
// autoplay run whose bot misses a corner.

#include "support/RunParking.h"

#include <gtest/gtest.h>

using testing_support::runParking;
using testing_support::TempDir;

namespace {

TEST(ZigZagRun, ScriptWalksStartPauseGameOverShopAndHome) {
    TempDir dir;
    auto r = runParking(std::string("--headless --scene 3 --script ") + PARKING_SOURCE_DIR +
                            "/tests/zigzag/zigzag_screens.script",
                        dir.path);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Scene 3 loaded: ZigZag"), std::string::npos) << r.output;
}

TEST(ZigZagRun, AutoplayMissingTheFifthCornerDiesThereAndTheRunEndsByItself) {
    TempDir dir;
    // The limit only keeps a broken build from spinning: the run ends at its game-over screen.
    auto r = runParking("--headless --scene 3 --autoplay-miss 5 --seconds 600", dir.path);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::size_t at = r.output.find("Scene 3 loaded: ZigZag");
    for (const char* line : {"Zig-zag bot: corner 4,", "Zig-zag bot: leaving corner 5 untapped",
                             "Zig-zag bot: the vehicle died at corner 5", "LevelFailAnalytics :Zig_Zag"}) {
        at = r.output.find(line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << r.output;
    }
    EXPECT_EQ(r.output.find("Scene 1 loaded: MainMenu", at), std::string::npos) << r.output;
}

TEST(ZigZagRun, MissOptionNeedsACornerNumber) {
    TempDir dir;
    for (const char* bad : {"0", "-2", "five"}) {
        auto r = runParking(std::string("--headless --autoplay-miss ") + bad, dir.path);
        EXPECT_EQ(r.exitCode, 2) << bad;
        EXPECT_NE(r.output.find("--autoplay-miss"), std::string::npos) << r.output;
    }
}

} // namespace
