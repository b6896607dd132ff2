// The store under a kill -9 at any moment of a write, and under many copies of the game
// starting at once on a missing or a damaged file: it always passes SQLite's integrity check
// and holds every value whose write had returned.

#include "platform/engine/prefs/SqlitePreferenceStore.h"
#include "support/RunParking.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::SqlitePreferenceStore;

namespace {

// Opened for writing, as the game's next start opens it: a kill in the middle of a write can
// leave a journal that only a writer may roll back, and a reader then cannot open the file.
std::string integrity(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return result;
}

int killCount() {
    const char* more = std::getenv("PARKING_CRASH_KILLS");
    return more && std::atoi(more) > 0 ? std::atoi(more) : 200;
}

// The child writes round-numbered values and tells the parent after each write returned; the
// parent kills it after a random pause, anywhere from opening the store to the middle of a write.
TEST(StoreCrash, AKillDuringWritesNeverDamagesTheStoreOrLosesAReturnedWrite) {
    testing_support::TempDir dir;
    const fs::path file = dir.path / "prefs.sqlite3";
    std::mt19937 random(12345);
    std::map<std::string, int> acknowledged;
    const int kills = killCount();
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        int acks[2];
        ASSERT_EQ(pipe(acks), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(acks[0]);
            engine::Log log;
            SqlitePreferenceStore store(file, log);
            for (int i = 0;; ++i) {
                const std::string key = "k" + std::to_string(i % 40);
                store.setInt(key, round * 100000 + i);
                if (i % 7 == 0)
                    store.setString("text", std::string(static_cast<std::size_t>(i % 300), 'x'));
                int done[2] = {i % 40, round * 100000 + i};
                if (write(acks[1], done, sizeof done) != sizeof done)
                    _exit(3);
            }
        }
        close(acks[1]);
        usleep(std::uniform_int_distribution<useconds_t>(0, 25000)(random));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        int done[2];
        while (read(acks[0], done, sizeof done) == sizeof done)
            acknowledged["k" + std::to_string(done[0])] = done[1];
        close(acks[0]);

        if (!fs::exists(file)) {
            // Killed before the store was made: nothing can have been acknowledged.
            ASSERT_TRUE(acknowledged.empty());
            continue;
        }
        ASSERT_EQ(integrity(file), "ok");
        engine::Log log;
        log.setCapture(true);
        SqlitePreferenceStore store(file, log);
        ASSERT_TRUE(log.lines().empty()) << log.lines().front().text;
        for (auto& [key, value] : acknowledged)
            ASSERT_GE(store.getInt(key, -1), value) << key; // a later unacknowledged write may have landed
    }
    EXPECT_FALSE(acknowledged.empty());
}

// Eight copies released at one moment on one file, again and again: each one's write lands, all
// of them use one store, and a damaged file is moved aside exactly once.
TEST(StoreCrash, EightCopiesStartingTogetherOnAMissingOrDamagedStoreLoseNothing) {
    constexpr int copies = 8, trials = 12;
    testing_support::TempDir dir;
    for (bool damaged : {false, true}) {
        for (int trial = 0; trial < trials; ++trial) {
            SCOPED_TRACE(std::string(damaged ? "damaged" : "missing") + " store, trial " +
                         std::to_string(trial));
            const fs::path sub = dir.path / ((damaged ? "d" : "m") + std::to_string(trial));
            fs::create_directory(sub);
            const fs::path file = sub / "prefs.sqlite3";
            if (damaged)
                std::ofstream(file) << std::string(3000, '\x5a');
            int gate[2];
            ASSERT_EQ(pipe(gate), 0);
            std::vector<pid_t> children;
            for (int who = 0; who < copies; ++who) {
                pid_t pid = fork();
                ASSERT_GE(pid, 0);
                if (pid == 0) {
                    close(gate[1]);
                    char byte;
                    (void)!read(gate[0], &byte, 1); // returns when the parent closes the gate
                    engine::Log log;
                    log.setCapture(true);
                    SqlitePreferenceStore store(file, log);
                    const std::string key = "copy" + std::to_string(who);
                    store.setInt(key, who + 1);
                    bool ok = store.persistent() && store.getInt(key) == who + 1;
                    bool movedAside = log.lines().size() == 1 && log.contains("moved aside");
                    _exit(!ok ? 1 : log.lines().empty() ? 0 : movedAside ? 10 : 2);
                }
                children.push_back(pid);
            }
            close(gate[0]);
            close(gate[1]);
            int moves = 0;
            for (pid_t pid : children) {
                int status = 0;
                ASSERT_EQ(waitpid(pid, &status, 0), pid);
                ASSERT_TRUE(WIFEXITED(status)) << status;
                int code = WEXITSTATUS(status);
                EXPECT_TRUE(code == 0 || code == 10) << "exit " << code;
                moves += code == 10;
            }
            EXPECT_EQ(moves, damaged ? 1 : 0);
            EXPECT_EQ(integrity(file), "ok");
            engine::Log log;
            SqlitePreferenceStore store(file, log);
            for (int who = 0; who < copies; ++who)
                EXPECT_EQ(store.getInt("copy" + std::to_string(who)), who + 1) << who;
            int broken = 0;
            for (auto& e : fs::directory_iterator(sub))
                broken += e.path().filename().string().find(".broken-") != std::string::npos;
            EXPECT_EQ(broken, damaged ? 1 : 0);
        }
    }
}

// Sixteen copies of the game winning a level at one moment on one data directory: every prize
// is in the balance, as a player running two windows would expect.
TEST(StoreCrash, SixteenCopiesWinningAtOnceEachPayTheirPrize) {
    constexpr int copies = 16, trials = 3, prize = 2000;
    testing_support::TempDir dir;
    for (int trial = 0; trial < trials; ++trial) {
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        std::vector<pid_t> children;
        for (int who = 0; who < copies; ++who) {
            pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                close(gate[1]);
                char byte;
                (void)!read(gate[0], &byte, 1); // returns when the parent closes the gate
                int quiet = open("/dev/null", O_WRONLY);
                dup2(quiet, 1);
                execl(PARKING_BINARY, PARKING_BINARY, "--data-dir", dir.path.c_str(), "--headless",
                      "--autoplay", "--level", "2:1", static_cast<char*>(nullptr));
                _exit(127);
            }
            children.push_back(pid);
        }
        close(gate[0]);
        close(gate[1]);
        for (pid_t pid : children) {
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
    }
    engine::Log log;
    SqlitePreferenceStore store(dir.path / "prefs.sqlite3", log);
    EXPECT_EQ(store.getInt("Coin"), copies * trials * prize);
}

} // namespace
