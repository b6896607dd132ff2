/*
 * Tests the SQLite preference store against what can happen to its file: a killed process, damaged
 * or foreign contents, a path that cannot be opened, several writers at once and writes that fail.
 * The fixture keeps one file path in a temporary directory and a captured log; tests open stores
 * on that path, often several in turn, and check both the values and the number of log lines.
 * Child processes made with fork stand for other copies of the game and report back through their
 * exit status. The last two tests go through the engine, for the notice on the screen and for a
 * slider given a NaN.
 */
#include "platform/engine/prefs/SqlitePreferenceStore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ui/Widgets.h"
#include "support/RunParking.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <limits>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::PrefValue;
using engine::SqlitePreferenceStore;
using testing_support::readBytes;

namespace {

// Overwrites bytes from the offset `at` and leaves the rest of the file as it was. Opening for
// both reading and writing keeps the contents but fails if there is no file, so the second open
// creates one.
void writeBytes(const fs::path& p, const std::string& bytes, std::streamoff at = 0) {
    std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
    if (!f)
        f.open(p, std::ios::binary | std::ios::out);
    f.seekp(at);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs `body` in a child process that then kills itself; returns once it is dead.
template <class Body> void inKilledChild(Body body) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        body();
        // SIGKILL cannot be caught, so no exit handler runs and the child never returns into the
        // test runner. Should the signal fail, _exit gives a normal status, which the parent's
        // last check rejects.
        raise(SIGKILL);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
}

class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    SqlitePreferenceStoreTest() { log.setCapture(true); }
    std::unique_ptr<SqlitePreferenceStore> open() {
        return std::make_unique<SqlitePreferenceStore>(file, log);
    }
    // Lists the files that were moved aside. Sorting puts a moved store before its side file,
    // because the side file has the same name with "-wal" added.
    std::vector<fs::path> brokenFiles() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir.path))
            if (e.path().filename().string().find(".broken-") != std::string::npos)
                out.push_back(e.path());
        std::sort(out.begin(), out.end());
        return out;
    }
    std::size_t errorLines() const {
        return static_cast<std::size_t>(std::count_if(log.lines().begin(), log.lines().end(), [](auto& l) {
            return l.level == engine::LogLevel::Error;
        }));
    }

    // Must stay above `file`, whose initial value is built from this path.
    testing_support::TempDir dir;
    fs::path file = dir.path / "prefs.sqlite3";
    engine::Log log;
};

TEST_F(SqlitePreferenceStoreTest, AWriteThatReturnedSurvivesKillingTheProcess) {
    // The child works on its own copy of the log, so the error count at the end covers the
    // parent's reopening alone.
    inKilledChild([&] {
        SqlitePreferenceStore store(file, log);
        for (int i = 0; i < 50; ++i)
            store.setInt("k" + std::to_string(i), i);
        store.setFloat("volume", 0.75f);
        store.setString("last", "written just before the kill");
    });
    auto store = open();
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(store->getInt("k" + std::to_string(i), -1), i);
    EXPECT_EQ(store->getFloat("volume"), 0.75f);
    EXPECT_EQ(store->getString("last"), "written just before the kill");
    EXPECT_EQ(errorLines(), 0u);
    EXPECT_TRUE(brokenFiles().empty());
}

// One way to spoil a store's file, with what the move must then include.
struct Damage {
    const char* name;
    std::function<void(const fs::path&)> apply;
    // False where SQLite itself reads the file and so deals with a stale side file its own way.
    bool sideFileMovedToo;
};

const std::vector<Damage> damages = {
    {"garbage over the whole file", [](const fs::path& f) { writeBytes(f, std::string(8192, '\x5a')); },
     true},
    {"garbage over the header", [](const fs::path& f) { writeBytes(f, "this is not a database at all"); },
     true},
    {"garbage over a table page",
     [](const fs::path& f) {
         // Makes sure that a second block of 4096 bytes exists to be overwritten. The first block,
         // with the header, stays intact, so the file still looks like a database at first sight.
         ASSERT_GT(fs::file_size(f), 8192u);
         writeBytes(f, std::string(4096, '\x01'), 4096);
     },
     false},
    {"another program's database",
     [](const fs::path& f) {
         // A new database is built in place of the store, valid for SQLite but without a prefs
         // table.
         fs::remove(f);
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE scores (name TEXT, points INTEGER)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
     },
     false},
    {"our table with other columns",
     [](const fs::path& f) {
         fs::remove(f);
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         // The table name is right, and application_id and user_version are set, unlike in the row
         // above; the columns are what differs.
         sqlite3_exec(db,
                      "CREATE TABLE prefs (key TEXT); PRAGMA application_id = 1349675825; "
                      "PRAGMA user_version = 1",
                      nullptr, nullptr, nullptr);
         sqlite3_close(db);
     },
     false},
};

TEST_F(SqlitePreferenceStoreTest, AnUnreadableStoreIsMovedAsideKeptAndReplacedByAnEmptyOne) {
    for (auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        {
            auto store = open();
            // 300 values of 40 characters make the file larger than 8192 bytes, which the damage
            // to a table page relies on. The block closes the store before the file is touched.
            for (int i = 0; i < 300; ++i)
                store->setString("key" + std::to_string(i), std::string(40, 'v'));
        }
        damage.apply(file);
        writeBytes(dir.path / "prefs.sqlite3-wal", "stale side file");
        // Read after the damage, to show later that the moved file was kept byte for byte.
        const std::string damaged = readBytes(file);
        log.clearCaptured();

        auto store = open();
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
        EXPECT_NE(log.lines()[0].text.find("moved aside to " + file.string() + ".broken-"), std::string::npos)
            << log.lines()[0].text;
        auto broken = brokenFiles();
        // Two files when the stale side file moved along with the store, otherwise the store
        // alone.
        ASSERT_EQ(broken.size(), damage.sideFileMovedToo ? 2u : 1u);
        EXPECT_EQ(readBytes(broken[0]), damaged);
        if (damage.sideFileMovedToo) {
            EXPECT_EQ(broken[1], broken[0].string() + "-wal");
            EXPECT_EQ(readBytes(broken[1]), "stale side file");
        }

        EXPECT_TRUE(store->persistent());
        EXPECT_TRUE(store->entries().empty());
        store->setInt("Coin", 5);
        // Closes the store, so that the value is read back from the new file by another one.
        store.reset();
        EXPECT_EQ(open()->getInt("Coin"), 5);
        EXPECT_EQ(log.lines().size(), 1u) << "the fresh store opens cleanly";

        // The next kind of damage counts moved files afresh and needs an empty directory entry for
        // its own store.
        for (auto& b : broken)
            fs::remove(b);
        fs::remove(file);
    }
}

TEST_F(SqlitePreferenceStoreTest, AStoreThatCannotBeOpenedIsLeftAloneAndTheRunKeepsValuesInMemory) {
    fs::create_directory(file); // something in the way that is not ours to move
    auto store = open();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find("in memory only"), std::string::npos) << log.lines()[0].text;
    EXPECT_FALSE(store->persistent());
    EXPECT_TRUE(fs::is_directory(file));
    // Unlike a damaged file, the directory is neither moved nor replaced; the values below live in
    // memory.
    EXPECT_TRUE(brokenFiles().empty());
    store->setInt("Coin", 3);
    EXPECT_EQ(store->getInt("Coin"), 3);
}

// A data directory whose path SQLite cannot take: the error says so, not "unable to open".
TEST(SqlitePreferenceStore, APathTooLongForSqliteIsNamedAsTheProblem) {
    testing_support::TempDir tmp;
    fs::path dir = tmp.path;
    // Each step adds 61 characters, so the loop ends with a directory of 495 to 555 characters,
    // and the file name adds 14 more. No single name is over 60 characters, so the file system
    // still accepts the path.
    while (dir.string().size() < 495)
        dir /= std::string(60, 'd');
    fs::create_directories(dir);
    engine::Log log;
    log.setCapture(true);
    engine::SqlitePreferenceStore store(dir / "prefs.sqlite3", log);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("SQLite can open; choose a shorter --data-dir"), std::string::npos)
        << log.lines()[0].text;
    EXPECT_FALSE(store.persistent());
}

TEST_F(SqlitePreferenceStoreTest, TwoStoresOnOneFileSeeEachOthersWritesAndLoseNone) {
    auto a = open();
    auto b = open();
    EXPECT_EQ(b->getInt("Coin"), 0); // b has read (and cached) before a writes
    for (int i = 0; i < 100; ++i) {
        // The writer changes every turn and adds one to what the other store reads. In round 0 b
        // reads 0 through a and writes 1, in round 1 a writes 2, and so on to 100; a stale cached
        // value would leave the total short.
        auto& writer = i % 2 ? *a : *b;
        auto& other = i % 2 ? *b : *a;
        writer.setInt("Coin", other.getInt("Coin") + 1);
        writer.setInt("own" + std::to_string(i), i);
    }
    EXPECT_EQ(a->getInt("Coin"), 100);
    EXPECT_EQ(b->getInt("Coin"), 100);
    // own0 was written by b and is removed by a. That leaves Coin and own1 to own99, which makes
    // the 100 entries expected below.
    EXPECT_TRUE(a->remove("own0"));
    EXPECT_FALSE(b->hasKey("own0"));
    EXPECT_EQ(a->entries().size(), 100u);
    EXPECT_EQ(b->entries().size(), 100u);
    EXPECT_EQ(errorLines(), 0u);
}

// Both copies start on a file that does not exist yet, released at the same moment, over and
// over: creating the store races as well as the writes.
TEST_F(SqlitePreferenceStoreTest, TwoProcessesStartingAndWritingAtOnceLoseNoWrite) {
    constexpr int rounds = 12;
    constexpr int perProcess = 100;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // A new file for each round, so that creating the store is contested each time.
        const fs::path roundFile = dir.path / ("round" + std::to_string(round) + ".sqlite3");
        // The starting gate: both children block reading from the pipe, and nothing is ever
        // written to it. The read ends when the last write end is closed.
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        std::vector<pid_t> children;
        for (char who : {'a', 'b'}) {
            pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                // Without this the child would hold a write end open itself and wait for ever.
                close(gate[1]);
                char byte;
                (void)!read(gate[0], &byte, 1); // returns when the parent closes the gate
                engine::Log childLog;
                childLog.setEcho(stderr);
                childLog.setCapture(true);
                SqlitePreferenceStore store(roundFile, childLog);
                for (int i = 0; i < perProcess; ++i)
                    store.setInt(std::string(1, who) + std::to_string(i), i);
                // Status 0 means the store was on disk to the end and logged nothing. _exit keeps
                // the child from going on with the parent's loop and from removing the temporary
                // directory in the fixture's cleanup.
                _exit(store.persistent() && childLog.lines().empty() ? 0 : 1);
            }
            children.push_back(pid);
        }
        close(gate[0]);
        // Both children exist by now, and closing the parent's write end lets them go together.
        close(gate[1]);
        for (pid_t pid : children) {
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        }
        SqlitePreferenceStore store(roundFile, log);
        // The keys start with the writer's letter, so no two writes share one: 2 * 100 entries,
        // and a smaller number means a lost write.
        EXPECT_EQ(store.entries().size(), 2u * perProcess);
        for (int i = 0; i < perProcess; ++i) {
            EXPECT_EQ(store.getInt("a" + std::to_string(i), -1), i);
            EXPECT_EQ(store.getInt("b" + std::to_string(i), -1), i);
        }
    }
    EXPECT_TRUE(brokenFiles().empty());
    EXPECT_EQ(errorLines(), 0u);
}

// A store that opens but cannot write (a directory where SQLite keeps its shared memory): the
// values stay for the run, one line says so, and the engine puts one notice on the screen.
TEST_F(SqlitePreferenceStoreTest, AFailedWriteKeepsTheValueInMemoryAndSaysSoOnce) {
    // This store is closed at the end of the statement, leaving a good file with Coin at 10 before
    // the obstacle is put in place.
    open()->setInt("Coin", 10);
    fs::create_directory(dir.path / "prefs.sqlite3-shm");
    // Shared, because the engine's settings hold the store as well as the test.
    auto store = std::make_shared<SqlitePreferenceStore>(file, log);
    engine::EngineSettings settings;
    settings.prefs = store;
    engine::Engine e(settings);
    e.runFrame(0.02);
    // Opening alone has not failed, so there must be no notice before the first write.
    EXPECT_EQ(e.overlays().notice(e.time().unscaledTime()), nullptr);
    for (int i = 0; i < 5; ++i) {
        store->setFloat("volume", 0.5f + static_cast<float>(i) / 10);
        store->setInt("Coin", 11 + i);
        e.runFrame(0.02);
    }
    // The last round has i = 4, so volume is 0.5 + 0.4 and Coin is 11 + 4. Ten writes went wrong,
    // yet the log has one error line.
    EXPECT_FLOAT_EQ(store->getFloat("volume"), 0.9f);
    EXPECT_EQ(store->getInt("Coin"), 15);
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(errorLines(), 1u);
    EXPECT_NE(log.lines().back().text.find("progress will not be kept"), std::string::npos);
    const engine::NoticeOverlay* notice = e.overlays().notice(e.time().unscaledTime());
    ASSERT_NE(notice, nullptr);
    EXPECT_NE(notice->text.find("progress will not be kept"), std::string::npos);
}

// The store's own refusal is in the contract suite; here the slider, where a NaN would come from.
TEST(Slider, ANaNFromAnyInputLeavesTheSliderWhereItWas) {
    engine::Engine e(engine::EngineSettings{});
    engine::Slider* slider = nullptr;
    // The scene's build function hands the slider out through the captured pointer, which stays
    // null until startScene has run it.
    e.scenes().setBuildList({{0, "Settings", [&](engine::Scene& s) {
                                  slider = &s.createObject("Volume").addComponent<engine::Slider>();
                              }}});
    e.startScene(0);
    ASSERT_NE(slider, nullptr);
    slider->setValue(0.5f);
    // A NaN compares false with every number, so limiting a value to a range by comparisons may
    // let it through; the slider has to keep its 0.5.
    slider->setValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(slider->value(), 0.5f) << "a NaN from any input leaves the slider where it was";
}

} // namespace
