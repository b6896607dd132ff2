/*
 * Checks the simulated SDK through the log file it writes and the list of events it keeps in
 * memory. Each file test gets its own directory path, sends events and reads the file back,
 * matching each line against a strict format. The failure tests demand that an event which raises
 * an error is left out of the list as well, so that it never counts as sent. A last test runs
 * without a directory.
 */
#include "platform/analytics_sdk/SimulatedAnalyticsSdk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <unistd.h>

using namespace analytics;
namespace fs = std::filesystem;

namespace {

class SimulatedAnalyticsSdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep parallel runs apart, and a leftover with the same name
        // is removed. The directory is not created, so the SDK has to make it.
        dir = fs::temp_directory_path() / ("analytics-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<std::string> fileLines() const {
        // A missing file simply gives no lines. Text after the last newline counts as a line too,
        // which the test with the torn line depends on.
        std::ifstream in(dir / "events.log", std::ios::binary);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }
    // "time TAB session TAB name" with the time in UTC and milliseconds.
    static void expectLine(const std::string& line, const std::string& session, const std::string& name) {
        static const std::regex format(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z\t([0-9a-f]{16})\t(.*))");
        std::smatch m;
        // A failed match ends only this helper, not the calling test, and keeps the groups below
        // from being read without a match.
        ASSERT_TRUE(std::regex_match(line, m, format)) << line;
        EXPECT_EQ(m[1], session);
        EXPECT_EQ(m[2], name);
    }

    fs::path dir;
};

TEST_F(SimulatedAnalyticsSdkTest, WritesOneLinePerEventAndAppendsAcrossInstances) {
    std::string first, second;
    {
        // The inner block destroys the first instance, so the second one has to append to an
        // existing file.
        SimulatedAnalyticsSdk sdk({.dataDir = dir});
        first = sdk.sessionId();
        sdk.logEvent("main_menu");
        sdk.logEvent("Exit");
        // Flushed on every event, not on close.
        EXPECT_EQ(fileLines().size(), 2u);
    }
    SimulatedAnalyticsSdk sdk({.dataDir = dir});
    second = sdk.sessionId();
    sdk.logEvent("splash_scene");
    EXPECT_NE(first, second);

    auto lines = fileLines();
    ASSERT_EQ(lines.size(), 3u);
    expectLine(lines[0], first, "main_menu");
    expectLine(lines[1], first, "Exit");
    expectLine(lines[2], second, "splash_scene");
    // The file holds all three events, but an instance lists only its own.
    EXPECT_EQ(sdk.events(), std::vector<std::string>{"splash_scene"});
}

TEST_F(SimulatedAnalyticsSdkTest, NamesAreEscapedSoAnEventIsAlwaysOneLine) {
    SimulatedAnalyticsSdk sdk({.dataDir = dir});
    // Control bytes must come out as escapes and the backslash doubled, while the two UTF-8 bytes
    // at the end stay as they are. The list in memory keeps the raw name.
    std::string name = "a\tb\nc\\d\re\x01\x7f\xc3\xa9";
    sdk.logEvent(name);
    auto lines = fileLines();
    ASSERT_EQ(lines.size(), 1u);
    expectLine(lines[0], sdk.sessionId(), "a\\tb\\nc\\\\d\\re\\x01\\x7F\xc3\xa9");
    EXPECT_EQ(sdk.events(), std::vector<std::string>{name});
}

TEST_F(SimulatedAnalyticsSdkTest, ALineTornByACrashDoesNotSwallowTheNextEvent) {
    fs::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the unfinished line is on disk,
    // without a newline, before the SDK writes.
    std::ofstream(dir / "events.log", std::ios::binary) << "2026-01-01T00:00:00.000Z\tdeadbeefdeadbeef\tlev";
    SimulatedAnalyticsSdk sdk({.dataDir = dir});
    sdk.logEvent("main_menu");
    auto lines = fileLines();
    ASSERT_EQ(lines.size(), 2u);
    expectLine(lines[1], sdk.sessionId(), "main_menu");
}

TEST_F(SimulatedAnalyticsSdkTest, FailingServiceThrowsAndRecordsNothing) {
    SimulatedAnalyticsSdk sdk({.dataDir = dir, .fail = true});
    try {
        sdk.logEvent("main_menu");
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "analytics service unavailable");
    }
    EXPECT_TRUE(sdk.events().empty());
    // Failure must come before the file is touched, as not even an empty log may appear.
    EXPECT_FALSE(fs::exists(dir / "events.log"));
}

TEST_F(SimulatedAnalyticsSdkTest, AnUnwritableLogIsAnErrorWithItsReason) {
    fs::create_directories(dir.parent_path());
    // A plain file in the directory's place makes the write fail even for a user whom permissions
    // would not stop.
    std::ofstream(dir) << "a file where the directory should be";
    SimulatedAnalyticsSdk sdk({.dataDir = dir});
    try {
        sdk.logEvent("main_menu");
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("cannot write event log"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(sdk.events().empty());
}

TEST(SimulatedAnalyticsSdkMemoryTest, WithoutADirectoryEventsAreKeptInMemoryOnly) {
    SimulatedAnalyticsSdk sdk;
    sdk.logEvent("main_menu");
    sdk.logEvent("Exit");
    EXPECT_TRUE(sdk.logPath().empty());
    EXPECT_EQ(sdk.events(), (std::vector<std::string>{"main_menu", "Exit"}));
    EXPECT_TRUE(std::regex_match(sdk.sessionId(), std::regex("[0-9a-f]{16}")));
}

} // namespace
