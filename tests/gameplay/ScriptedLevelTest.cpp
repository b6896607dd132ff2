/*
 * Runs the parking program through its command line and judges it by its exit code and captured
 * output. Each test makes its own temporary directory and passes it to every run it starts, so
 * runs within one test share it. Panel checks live in the script text handed to the program, while
 * the tests look for log lines and exit codes. Because nothing here reaches into the engine, a
 * change to the wording of a searched log line breaks these tests even when play is unchanged.
 */
#include "support/RunParking.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// A car-parking level from the main menu: pause and resume on the way, the completion panel,
// Next into level 2. The autopilot drives; the script checks every panel.
constexpr const char* kScript = R"(# the main menu hands over to car-parking level 1
wait 3
expect scene Gameplay
expect text Canvas/LevelInfo/LevelLabel 1
expect text Canvas/HitCounter/Caption Hits left
expect text Canvas/HitCounter/HitLabel 5
expect active World/Mode2/Level1/IntroCam
expect inactive Canvas/StartBtn
wait 11
expect log Autopilot: driving the planned route
expect inactive World/Mode2/Level1/IntroCam
expect active Canvas/Controlls
press Canvas/PauseBtn
expect active Canvas/PausePanel
expect active Canvas/AdsPanel
wait 2
expect inactive Canvas/AdsPanel
expect active Canvas/PausePanel
press Canvas/PausePanel/Resume
expect inactive Canvas/PausePanel
wait 40
expect active Canvas/LevelComplete/CmpPnl
expect inactive Canvas/LevelComplete/CmpAdsPnl
expect pref Coin 2000
expect pref levelsTwo 2
press Canvas/LevelComplete/CmpPnl/Next
expect active Canvas/LevelComplete/CmpAdsPnl
wait 2
expect scene Gameplay
expect text Canvas/LevelInfo/LevelLabel 2
expect active World/Mode2/Level2
expect inactive World/Mode2/Level1
)";

TEST(ScriptedLevel, PauseResumeCompletionAndNextEachShowTheirPanels) {
    TempDir dir;
    auto script = writeFile(dir.path, "level.txt", kScript);
    // `2:1` is mode 2, level 1, the level whose World/Mode2/Level1 objects the script expects.
    RunResult r = runParking("--headless --autoplay --level 2:1 --script " + script.string(), dir.path);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Autopilot: level complete"), std::string::npos) << r.output;
}

TEST(ScriptedLevel, BadLevelChoicesAreRefused) {
    TempDir dir;
    // In turn: a mode, a level and a vehicle out of range, a missing level, letters for numbers,
    // and a fourth part. Each must end with exit code 2 and a message that names the option.
    for (const char* bad : {"3:1", "1:6", "2:1:9", "2", "x:y", "2:1:1:1"}) {
        RunResult r = runParking(std::string("--headless --level ") + bad, dir.path);
        EXPECT_EQ(r.exitCode, 2) << bad << r.output;
        EXPECT_NE(r.output.find("--level"), std::string::npos) << r.output;
    }
}

TEST(ScriptedLevel, AutoplayFinishesAChosenLevelWithTheChosenVehicle) {
    TempDir dir;
    RunResult r = runParking("--headless --autoplay --level 1:2:3", dir.path);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Scene 2 loaded: Gameplay"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Autopilot: level complete"), std::string::npos) << r.output;
    // The line breaks on both sides match only a line that is just "1", so a 1 inside a longer
    // line does no harm.
    EXPECT_EQ(r.output.find("\n1\n"), std::string::npos) << r.output; // vehicle 3, not 1
}

} // namespace

TEST(ScriptedLevel, ALevelByIdOrFromAFileIsPlayedToTheEndAndTheListNamesEveryLevel) {
    TempDir dir;
    RunResult byId = runParking("--headless --autoplay --level harbour:3", dir.path);
    EXPECT_EQ(byId.exitCode, 0) << byId.output;
    EXPECT_NE(byId.output.find("Autopilot: level complete"), std::string::npos) << byId.output;
    RunResult fromFile = runParking("--headless --autoplay --level-file " + std::string(PARKING_SOURCE_DIR) +
                                        "/data/levels/garage/07-back-to-the-wall.toml",
                                    dir.path);
    EXPECT_NE(fromFile.output.find("Autopilot: level complete"), std::string::npos) << fromFile.output;

    // The fixed date makes the daily line predictable.
    RunResult list = runParking("levels --date 2027-01-04", dir.path);
    EXPECT_EQ(list.exitCode, 0) << list.output;
    int lines = 0;
    for (char c : list.output)
        lines += c == '\n';
    // The count is exact, 71 lines, so a change in the number of listed levels means changing this
    // sum. A last line without its line break would not be counted.
    EXPECT_EQ(lines, 10 + 60 + 1) << list.output;
    for (const char* line :
         {"2:5  parking  Level 5", "street:12  street  PARALLEL PRO  The shortest gap on the busiest street",
          "daily:2027-01-04  daily  MONDAY 2027-01-04"})
        EXPECT_NE(list.output.find(line), std::string::npos) << line;
}
