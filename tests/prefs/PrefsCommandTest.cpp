/*
 * Tests the prefs sub-commands list, get and set at two levels. The fixture calls
 * app::runPrefsCommand directly with string streams and checks its status, output and errors,
 * opening the SQLite store on the same file to see what was really kept. The last tests run the
 * built program through a shell, to cover option parsing and exit codes. The statuses expected
 * throughout are 0 for success, 1 for a missing key or a store that cannot be opened, and 2 for a
 * malformed command.
 */
#include "app/PrefsCommand.h"
#include "platform/engine/prefs/SqlitePreferenceStore.h"
#include "support/RunParking.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using engine::PrefValue;

namespace {

struct Outcome {
    int status;
    std::string out, err;
};

class PrefsCommandTest : public ::testing::Test {
protected:
    // Keeps normal output and errors apart, so a test can demand that one of them stays empty.
    Outcome run(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        int status = app::runPrefsCommand(args, dir.path, out, err);
        return {status, out.str(), err.str()};
    }
    // The store as the game sees it.
    std::unique_ptr<engine::SqlitePreferenceStore> store() {
        return std::make_unique<engine::SqlitePreferenceStore>(dir.path / "prefs.sqlite3", log);
    }

    testing_support::TempDir dir;
    engine::Log log;
};

TEST_F(PrefsCommandTest, SetGetAndListWorkOnTheGamesStore) {
    store()->setInt("levelsTwo", 4);
    EXPECT_EQ(run({"list"}).out, "levelsTwo\tint\t4\n");

    auto set = run({"set", "Coin", "5000"});
    EXPECT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(set.out, "Coin\tint\t5000\n");
    run({"set", "volume", "0.5"});
    run({"set", "name", "two\twords"});
    EXPECT_EQ(store()->getInt("Coin"), 5000);

    auto get = run({"get", "volume"});
    EXPECT_EQ(get.status, 0);
    EXPECT_EQ(get.out, "volume\tfloat\t0.5\n");
    EXPECT_EQ(get.err, "");

    auto list = run({"list"});
    EXPECT_EQ(list.status, 0);
    // One line per key, in key order, with tabs between the fields. The tab inside the value is
    // printed as a backslash and a t, so it cannot be taken for a separator.
    EXPECT_EQ(list.out, "Coin\tint\t5000\nlevelsTwo\tint\t4\nname\ttext\ttwo\\twords\nvolume\tfloat\t0.5\n");
}

TEST_F(PrefsCommandTest, AValueIsTypedAsTheUserTypedIt) {
    struct Case {
        std::string typed;
        PrefValue stored;
        std::string shown;
    };
    // Digits with an optional sign become an int; a decimal point or an exponent makes a float;
    // whatever does not parse whole, such as "5 " or "1e", stays text. The smallest int is written
    // as -2147483647 - 1 because 2147483648 does not fit an int literal.
    const std::vector<Case> cases = {
        {"5", 5, "5"},
        {"-2147483648", -2147483647 - 1, "-2147483648"},
        {"2147483647", 2147483647, "2147483647"},
        {"+7", 7, "7"},
        {"007", 7, "7"},
        {"1.5", 1.5f, "1.5"},
        {"-0.25", -0.25f, "-0.25"},
        {"2e3", 2000.0f, "2000.0"},
        {"1E-2", 0.01f, "0.01"},
        {".5", 0.5f, "0.5"},
        {"7.", 7.0f, "7.0"},
        {"abc", std::string("abc"), "abc"},
        {"1,5", std::string("1,5"), "1,5"},
        {"0x10", std::string("0x10"), "0x10"},
        {" 5", std::string(" 5"), " 5"},
        {"5 ", std::string("5 "), "5 "},
        {"nan", std::string("nan"), "nan"},
        {"inf", std::string("inf"), "inf"},
        {"1e", std::string("1e"), "1e"},
        {".", std::string("."), "."},
        {"-", std::string("-"), "-"},
        {"", std::string(""), ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE("typed '" + c.typed + "'");
        // Every row writes the same key, so each set also replaces a value that may have another
        // type.
        auto r = run({"set", "k", c.typed});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(store()->get("k"), c.stored);
        const char* type = std::holds_alternative<std::int32_t>(c.stored) ? "int"
                           : std::holds_alternative<float>(c.stored)      ? "float"
                                                                          : "text";
        EXPECT_EQ(run({"get", "k"}).out, "k\t" + std::string(type) + "\t" + c.shown + "\n");
    }
}

TEST_F(PrefsCommandTest, MalformedCommandsAreRefusedWithStatusTwoAndChangeNothing) {
    // The value that must still be there, alone and unchanged, after all the refused commands.
    run({"set", "Coin", "10"});
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The last rows are numbers by their form but do not fit: they are refused, not stored as text
    // or rounded. 2147483648 is one above the largest int, 1e39 is too large for a float, and
    // 1e-60 is too small for one.
    const std::vector<Case> cases = {
        {{}, "missing sub-command"},
        {{"delete", "Coin"}, "unknown sub-command 'delete'"},
        {{"get"}, "missing KEY"},
        {{"set"}, "missing KEY"},
        {{"set", "Coin"}, "missing VALUE"},
        {{"set", "", "5"}, "the key is empty"},
        {{"get", ""}, "the key is empty"},
        {{"list", "Coin"}, "unexpected 'Coin'"},
        {{"get", "Coin", "extra"}, "unexpected 'extra'"},
        {{"set", "Coin", "1", "2"}, "unexpected '2'"},
        {{"set", "Coin", "2147483648"}, "outside the int range"},
        {{"set", "Coin", "-2147483649"}, "outside the int range"},
        {{"set", "Coin", "1e39"}, "outside the float range"},
        {{"set", "Coin", "1e-60"}, "outside the float range"},
        {{"set", "volume", "1e-320"}, "outside the float range"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.message);
        auto r = run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        // Searching backwards from position 0 can match at the start alone, so this checks the
        // prefix.
        EXPECT_EQ(r.err.rfind("parking prefs: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    EXPECT_EQ(run({"list"}).out, "Coin\tint\t10\n");
}

TEST_F(PrefsCommandTest, GettingAMissingKeyIsStatusOne) {
    auto r = run({"get", "Coin"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "parking prefs: no key 'Coin'\n");
}

TEST_F(PrefsCommandTest, ADamagedStoreIsReportedOnceAndTheCommandCarriesOn) {
    std::ofstream(dir.path / "prefs.sqlite3") << "not a database";
    auto r = run({"set", "Coin", "1"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("moved aside"), std::string::npos) << r.err;
    // One newline means one line of error, although the command went on to store the value.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
    // The first command left a sound store behind, so the second has nothing to report.
    EXPECT_EQ(run({"list"}).err, "");
}

TEST_F(PrefsCommandTest, AStoreThatCannotBeOpenedIsAnErrorNotAnEmptyList) {
    // A directory under the store's name cannot be opened as a database. An empty list with status
    // 0 would look like a store without values.
    fs::create_directory(dir.path / "prefs.sqlite3");
    auto r = run({"list"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("could not be opened"), std::string::npos) << r.err;
}

} // namespace

namespace {

TEST(PrefsExecutable, TheParkingCommandRunsPrefsOnItsDataDirectory) {
    testing_support::TempDir dir;
    // Each call is a process of its own, so the value read back has passed through the data
    // directory.
    auto set = testing_support::runParking("prefs set Coin 5000", dir.path);
    EXPECT_EQ(set.exitCode, 0) << set.output;
    auto get = testing_support::runParking("prefs get Coin", dir.path);
    EXPECT_EQ(get.exitCode, 0);
    EXPECT_EQ(get.output, "Coin\tint\t5000\n");
    auto refused = testing_support::runParking("prefs set Coin", dir.path);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.output.find("missing VALUE"), std::string::npos) << refused.output;
}

// Words after the sub-command: --data-dir is its option, any other option an error, and after
// "--" everything is a word. Nothing is made on disk until the words are known to be good.
TEST(PrefsExecutable, OptionsAfterTheSubCommandAreCheckedBeforeAnythingIsMade) {
    // The refused commands run with work as their current directory, where a relative --data-dir
    // would be created; the accepted ones further down use dir.
    testing_support::TempDir dir, work;
    auto inWork = [&](const std::string& args) {
        return testing_support::runParking("prefs " + args, dir.path, "");
    };
    struct Case {
        const char* args;
        const char* message;
    };
    // In the first case "nan" is taken as the directory, which leaves no key. The fourth has a
    // good directory and a bad value, so the value must be checked before "made" is created.
    for (Case c :
         {Case{"set --data-dir nan", "missing KEY"}, Case{"set Coin --data-dir", "--data-dir needs a value"},
          Case{"set Coin --frames 3", "unknown option '--frames' for prefs"},
          Case{"set Coin 1e39 --data-dir made", "outside the float range"},
          // After "--" it is a word: the error says where it goes.
          Case{"set -- --odd-key 1 --data-dir made", "--data-dir DIR goes before \"--\""}}) {
        // Errors are sent to the same pipe as the output, since popen reads standard output alone.
        std::string cmd = std::string("cd '") + work.path.string() + "' && '" + PARKING_BINARY + "' prefs " +
                          c.args + " 2>&1";
        FILE* pipe = popen(cmd.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string out;
        char buffer[512];
        while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, n);
        // The pipe has been read to its end by now, so the program cannot be stuck on a full pipe
        // while pclose waits for it.
        int status = pclose(pipe);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << c.args << "\n" << out;
        EXPECT_NE(out.find(c.message), std::string::npos) << c.args << "\n" << out;
        EXPECT_TRUE(fs::is_empty(work.path)) << c.args << ": made something in the working directory";
    }
    // Behind "--" the word --data-dir is an ordinary key and "nan" its text value.
    auto set = inWork("set -- --data-dir nan");
    EXPECT_EQ(set.exitCode, 0) << set.output;
    EXPECT_EQ(inWork("get -- --data-dir").output, "--data-dir\ttext\tnan\n");
    EXPECT_EQ(inWork("set Coin -5").output, "Coin\tint\t-5\n") << "a negative number is a value";
}

} // namespace
