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
    // The directory is made once, outside the loop, so each run after the first starts from
    // whatever the earlier ones saved.
    TempDir dir;
    for (const char* variant : {"", "--device-ram 2047", "--consent=update-error", "--offline"}) {
        auto r = runParking(std::string("--headless --autoplay --seconds 120 ") + variant, dir.path);
        EXPECT_EQ(r.exitCode, 0) << variant << "\n" << r.output;
        EXPECT_NE(r.output.find("MainMenu"), std::string::npos) << variant << "\n" << r.output;
    }
    // The loop asks only for a good exit and the menu. This run checks that the failed consent
    // update is also reported in the printed log, although the exit code there is still 0.
    auto r = runParking("--headless --autoplay --consent=update-error --seconds 120", dir.path);
    EXPECT_NE(r.output.find("ERROR: Consent information update failed"), std::string::npos) << r.output;
}

TEST(CommandLine, BadOptionsAreClearErrors) {
    TempDir dir;
    // The message is looked up as a substring of the output, so a row may give just the part that
    // matters, such as "bad value".
    struct Case {
        const char* args;
        const char* message;
    };
    for (Case c :
         {Case{"--bogus", "unknown option '--bogus'"}, Case{"--frames", "--frames needs a value"},
          Case{"--frames -3", "bad value '-3' for --frames"},
          Case{"--ads=maybe", "expected one of on|test|off"},
          Case{"--headless --scene Nowhere", "no scene 'Nowhere'"}, Case{"--headless=1", "takes no value"},
          // Numbers that are not finite or do not fit, and steps the game cannot run at.
          Case{"--headless --step nan", "bad value 'nan' for --step"},
          Case{"--headless --step 0.5", "expected seconds from 0.001 to 0.1"},
          Case{"--headless --step 1e-300", "bad value '1e-300' for --step"},
          Case{"--headless --seconds nan", "bad value 'nan' for --seconds"},
          Case{"--headless --seconds inf", "bad value 'inf' for --seconds"},
          Case{"--headless --seconds 1e300", "bad value '1e300' for --seconds"},
          Case{"--headless --frames 99999999999999999999", "bad value"},
          Case{"--ad-fill nan", "bad value 'nan' for --ad-fill"},
          Case{"--ad-latency banner=nan", "bad value 'banner=nan' for --ad-latency"},
          Case{"--ad-latency -inf", "bad value '-inf' for --ad-latency"},
          Case{"--device-ram 1e3", "bad value '1e3' for --device-ram"},
          Case{"--level 1:2:99999999999", "bad value"},
          // An option where a value belongs is never taken as the value.
          Case{"--screenshot --headless", "--screenshot needs a value: FILE"},
          Case{"--data-dir --headless", "--data-dir needs a value: DIR"},
          // A headless run has no window to picture.
          Case{"--headless --seconds 1 --screenshot x.png", "--screenshot needs a window"},
          Case{"--autoplay --screenshot x.png", "--screenshot needs a window"},
          // The monkey plays its own events to their count: nothing else may end or steer it.
          Case{"--headless --monkey 1000 --frames 10", "--monkey cannot be used with --frames"},
          Case{"--headless --monkey 10 --seconds 1", "--monkey cannot be used with --seconds"},
          Case{"--headless --monkey 10 --script -", "--monkey cannot be used with --script"},
          Case{"--monkey 10 --autoplay", "--monkey cannot be used with --autoplay"},
          Case{"--headless --monkey 10 --level 2:1", "--monkey cannot be used with --level"}}) {
        auto r = runParking(c.args, dir.path);
        // 2 is the code for a command line that cannot be used; a script whose expectation fails
        // ends with 1 instead, as the script tests below show.
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
    }
    // Asking for help is not an error, so it exits with 0, unlike the rows above.
    auto help = runParking("--help", dir.path);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--device-ram MB"), std::string::npos);
}

TEST(CommandLine, FramesAndSecondsEndARunAndSceneJumpsFromTheMenu) {
    TempDir dir;
    EXPECT_EQ(runParking("--headless --frames 5", dir.path).exitCode, 0);
    // Jumping back to the boot scene or the menu once, the tour then plays and the run ends.
    for (const char* scene : {"0", "1"}) {
        auto r = runParking(std::string("--headless --autoplay --seconds 600 --scene ") + scene, dir.path);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        // The exit code alone would not show that the tour got past the jump. If the jump were
        // repeated on each visit to the menu, gameplay would never load and this line would be
        // absent.
        EXPECT_NE(r.output.find("Tour: gameplay scene loaded"), std::string::npos) << scene << r.output;
    }
    auto script = writeFile(dir.path, "jump.txt", "wait 5\nexpect scene ZigZag\n");
    // The jump is made from the menu, so the script waits long enough for the boot scene, the menu
    // and the load of scene 3 before it looks.
    auto r = runParking("--headless --scene 3 --script " + script.string(), dir.path);
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(Scripts, ReachTheMainMenuAndReportFailuresWithTheirLine) {
    TempDir dir;
    // The "(absent)" check depends on a fresh data directory: no earlier run here may have stored
    // Coin. The closing dump prints the scene heading that is looked for below.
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
    // The number rows cover different limits: 1e300 fits a double but not a float, 1e-50 would
    // turn into zero as a float, and 1e-320 is below even the smallest normal double, about
    // 2.2e-308.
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
             // Numbers a float cannot hold are bad arguments, not an abort.
             Case{"wait 1\ntap 1e300 0\n", 2, "line 2: bad argument '1e300'"},
             Case{"tap 1e-50 0\n", 2, "line 1: bad argument '1e-50'"},
             Case{"wait 1e-320\n", 2, "line 1: bad argument '1e-320'"},
             Case{"wait nan\n", 2, "line 1: bad argument 'nan'"},
             Case{"tap inf 0\n", 2, "line 1: bad argument 'inf'"},
             Case{"slide MainMenu/Volume 1e39\n", 2, "line 1: bad argument '1e39'"},
             Case{"frames 99999999999\n", 2, "line 1: bad argument '99999999999'"},
         }) {
        auto s = writeFile(dir.path, "case.txt", c.script);
        // The cases share one data directory and run in order, so a row that expects stored state
        // would see what earlier rows left.
        auto res = runParking("--headless --script " + s.string(), dir.path);
        EXPECT_EQ(res.exitCode, c.exitCode) << c.script << res.output;
        EXPECT_NE(res.output.find(c.message), std::string::npos) << c.script << res.output;
    }
}

TEST(Scripts, ReadFromStandardInput) {
    TempDir dir;
    // The dash stands for standard input, and the third argument is the text fed to it.
    auto r = runParking("--headless --script -", dir.path, "wait 3\nexpect scene MainMenu\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST(CommandLine, TheDesktopOpenerGetsTheAddressAsItsOneArgumentWithoutAShell) {
    TempDir dir;
    // A stand-in for the desktop's opener that records what it was given.
    auto opener = writeFile(dir.path, "opener", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.args\"\n");
    // The file is run directly as a program, which needs the execute bit. It writes the argument
    // count and then the first argument on separate lines to a file named after itself with
    // ".args" added.
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    // Read by a shell, this would not stay one word: the semicolon ends a command, ${IFS} expands
    // to white space so that touch would create "pwned", $(id) is replaced by output and the
    // quotes vanish. Handed over as a plain argument, it arrives unchanged.
    const std::string url = "https://example.com/a;touch${IFS}pwned&b=$(id)'c'";
    ASSERT_TRUE(engine::openInSystemBrowser(url, opener.string()));
    std::filesystem::path args = opener.string() + ".args";
    // The call returns without waiting for the opener to finish, so the test polls for its output,
    // for at most 200 times 10 ms, or about two seconds.
    for (int i = 0; i < 200 && !std::filesystem::exists(args); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The redirection creates the file before printf fills it, so its existence does not yet mean
    // that both lines are there.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream in(args);
    std::string count, got;
    std::getline(in, count);
    std::getline(in, got);
    // A count of 1 shows that the address was not split, and the comparison after it that no
    // character changed.
    EXPECT_EQ(count, "1");
    EXPECT_EQ(got, url);
    EXPECT_FALSE(std::filesystem::exists(dir.path / "pwned"));
    // A program that cannot be started has to be reported to the caller, even though a started one
    // is not waited for.
    EXPECT_FALSE(engine::openInSystemBrowser(url, (dir.path / "no-such-opener").string()));
}

} // namespace
