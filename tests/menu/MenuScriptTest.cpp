// The whole menu walked by a script against the parking executable, as a tester would run it.

#include "support/RunParking.h"

#include <gtest/gtest.h>

using testing_support::runParking;
using testing_support::TempDir;

namespace {

// Runs the real parking executable in a temporary directory and judges it from outside, by exit
// code and printed output. The first two tests walk the menu to the gameplay scene, by a stored
// script and by the built-in tour; the last writes its own script for the outside links.
TEST(MenuScript, APlayerWalksTheWholeMenuIntoALevel) {
    TempDir dir;
    auto r = runParking(
        std::string("--headless --script ") + PARKING_SOURCE_DIR + "/tests/menu/menu_walk.txt", dir.path);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Scene 2 loaded: Gameplay"), std::string::npos) << r.output;
}

TEST(MenuScript, AutoplayToursTheMenuAndEndsOnTheGameplayLoad) {
    TempDir dir;
    auto r = runParking("--headless --autoplay --seconds 120", dir.path);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // Each search starts where the previous line was found, so the lines must appear in this order
    // and not merely somewhere. Once one is absent the position is npos, and the later ones are
    // reported as absent too.
    std::size_t at = 0;
    for (const char* line : {"Tour: main menu", "Tour: garage", "Tour: buying vehicle 5 without the coins",
                             "Tour: car parking levels", "Tour: level 1", "Scene 2 loaded: Gameplay"}) {
        at = r.output.find(line, at);
        EXPECT_NE(at, std::string::npos) << line << "\n" << r.output;
    }
    // Bare diagnostics stay in the log file, out of the tour's output.
    EXPECT_EQ(r.output.find("\n1\n"), std::string::npos) << r.output;
}

TEST(MenuScript, HeadlessEveryOutsideLinkIsWrittenToTheLog) {
    TempDir dir;
    // The waits follow the menu's timing: the continue button needs 3 s after the start button,
    // hence 3.1, and the move it begins takes 4.55 s, hence 4.6. A shorter wait would press
    // buttons that are not shown yet.
    std::string script = "wait 3\nexpect scene MainMenu\npress MainMenu/StartPanel/StartButton\n"
                         "wait 3.1\npress MainMenu/MainMenuPanel/IntroButtons/ContinueButton\nwait 4.6\n";
    const char* links[][2] = {{"RateUsButton", "https://example.com/parking/rate"},
                              {"MoreGamesButton", "https://example.com/parking/more-games"},
                              {"PrivacyButton", "https://example.com/parking/privacy"},
                              {"BusAdButton", "https://example.com/parking/bus-game"},
                              {"TractorAdButton", "https://example.com/parking/tractor-game"}};
    // Every press is followed at once by its expectation, so a failure points to one link. The
    // test itself sees only the exit code.
    for (auto& [button, address] : links)
        script += std::string("press MainMenu/MainMenuPanel/") + button +
                  "\nexpect log Outside page: " + address + "\n";
    auto r = runParking("--headless --script " +
                            testing_support::writeFile(dir.path, "links.txt", script).string(),
                        dir.path);
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

} // namespace
