// The parking executable as a player, a tester or CI runs it.

#include "platform/engine/SystemBrowser.h"
#include "support/RunParking.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

using testing_support::runParking;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

TEST(CommandLine, AutoplayRunsTheStartUpPathAndPrintsTheLog) {
    TempDir dir;
    for (const char* variant : {"", "--device-ram 2047", "--consent=update-error", "--offline"}) {
        auto r = runParking(std::string("--headless --autoplay --seconds 120 ") + variant, dir.path);
        EXPECT_EQ(r.exitCode, 0) << variant << "\n" << r.output;
        EXPECT_NE(r.output.find("MainMenu"), std::string::npos) << variant << "\n" << r.output;
    }
    auto r = runParking("--headless --autoplay --consent=update-error --seconds 120", dir.path);
    EXPECT_NE(r.output.find("ERROR: Consent information update failed"), std::string::npos) << r.output;
}

TEST(CommandLine, BadOptionsAreClearErrors) {
    TempDir dir;
    struct Case {
        const char* args;
        const char* message;
    };
    for (Case c :
         {Case{"--bogus", "unknown option '--bogus'"}, Case{"--frames", "--frames needs a value"},
          Case{"--frames -3", "bad value '-3' for --frames"},
          Case{"--ads=maybe", "expected one of on|test|off"},
          Case{"--headless --scene Nowhere", "no scene 'Nowhere'"}, Case{"--headless=1", "takes no value"}}) {
        auto r = runParking(c.args, dir.path);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
    }
    auto help = runParking("--help", dir.path);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--device-ram MB"), std::string::npos);
}

TEST(CommandLine, FramesAndSecondsEndARunAndSceneJumpsFromTheMenu) {
    TempDir dir;
    EXPECT_EQ(runParking("--headless --frames 5", dir.path).exitCode, 0);
    auto script = writeFile(dir.path, "jump.txt", "wait 5\nexpect scene ZigZag\n");
    auto r = runParking("--headless --scene 3 --script " + script.string(), dir.path);
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(Scripts, ReachTheMainMenuAndReportFailuresWithTheirLine) {
    TempDir dir;
    auto good = writeFile(dir.path, "good.txt",
                          "# the boot scene hands over to the menu\n"
                          "wait 3\n"
                          "expect scene MainMenu\n"
                          "expect pref Coin (absent)\n"
                          "frames 2\n"
                          "dump\n");
    auto r = runParking("--headless --script " + good.string(), dir.path);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("-- scene MainMenu --"), std::string::npos) << r.output;

    struct Case {
        const char* script;
        int exitCode;
        const char* message;
    };
    for (Case c : {
             Case{"wait 3\nexpect scene Gameplay\n", 1,
                  "line 2: expect scene: expected scene Gameplay, found MainMenu"},
             Case{"wait 1\nexpect log no such line\n", 1, "line 2: expect log"},
             Case{"wait 3\npress Nowhere/Button\n", 1, "line 2: press: no object at Nowhere/Button"},
             Case{"wait 3\nexpect active Missing\n", 1, "no object at Missing"},
             Case{"wait 1\njump 3\n", 2, "line 2: unknown command"},
             Case{"wait soon\n", 2, "line 1: bad argument 'soon'"},
             Case{"network maybe\n", 2, "bad argument 'maybe'"},
             Case{"frames\n", 2, "missing argument"},
             Case{"pause now\n", 2, "unexpected 'now'"},
         }) {
        auto s = writeFile(dir.path, "case.txt", c.script);
        auto res = runParking("--headless --script " + s.string(), dir.path);
        EXPECT_EQ(res.exitCode, c.exitCode) << c.script << res.output;
        EXPECT_NE(res.output.find(c.message), std::string::npos) << c.script << res.output;
    }
}

TEST(Scripts, ReadFromStandardInput) {
    TempDir dir;
    auto r = runParking("--headless --script -", dir.path, "wait 3\nexpect scene MainMenu\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(CommandLine, TheDesktopOpenerGetsTheAddressAsItsOneArgumentWithoutAShell) {
    TempDir dir;
    // A stand-in for the desktop's opener that records what it was given.
    auto opener = writeFile(dir.path, "opener", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.args\"\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const std::string url = "https://example.com/a;touch${IFS}pwned&b=$(id)'c'";
    ASSERT_TRUE(engine::openInSystemBrowser(url, opener.string()));
    std::filesystem::path args = opener.string() + ".args";
    for (int i = 0; i < 200 && !std::filesystem::exists(args); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(args);
    std::string count, got;
    std::getline(in, count);
    std::getline(in, got);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(got, url);
    EXPECT_FALSE(std::filesystem::exists(dir.path / "pwned"));
    EXPECT_FALSE(engine::openInSystemBrowser(url, (dir.path / "no-such-opener").string()));
}

} // namespace
