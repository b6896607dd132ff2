// The browser keeps the data directory's files (consent answer, logs) in its storage beside the
// preferences. Each visit here is a fresh directory, as the page's memory is on every load, over
// the same storage.

#include "platform/engine/prefs/BrowserPlayerStore.h"
#include "platform/engine/AppendFile.h"
#include "platform/engine/PrivateFiles.h"
#include "prefs/FakeStorage.h"
#include "support/RunParking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace fs = std::filesystem;
using engine::BrowserPlayerStore;
using engine::StoredFiles;
using testing_support::readBytes;

namespace {

/// One load of the page: its memory's data directory, the game's log opened there first (as
/// the game does), then the store.
struct Visit {
    // The order matters: capture goes on before the first line, so errors logged while the store
    // is being built are counted too. The log file is already open, with a line in it, when the
    // store puts the earlier visits' text back.
    explicit Visit(testing_support::FakeStorage& storage) {
        log.setCapture(true);
        log.openFile((dir.path / "parking.log").string());
        log.info("visit starts");
        store = std::make_unique<BrowserPlayerStore>(storage, dir.path, log);
    }
    fs::path file(const char* name) const { return dir.path / name; }
    // Counts what this visit's log captured, so the errors of an earlier Visit do not carry over.
    std::size_t errorLines() const {
        return static_cast<std::size_t>(std::count_if(log.lines().begin(), log.lines().end(), [](auto& l) {
            return l.level == engine::LogLevel::Error;
        }));
    }
    // Members are destroyed in reverse order: the store goes first, then the log it was given,
    // then the directory both work in. Keep this order when adding members.
    testing_support::TempDir dir;
    engine::Log log;
    std::unique_ptr<BrowserPlayerStore> store;
};

/// The stored text of a file: its pieces in order.
std::string stored(const testing_support::FakeStorage& storage, const std::string& name) {
    // Keyed by number rather than by text, because as text piece 10 would sort before piece 2. A
    // file with no pieces gives an empty string, which the tests read as "not stored".
    std::map<long long, std::string> pieces;
    // The closing dot keeps a longer file name with the same beginning from matching. What follows
    // must be a number, since std::stoll throws on anything else.
    const std::string prefix = std::string(StoredFiles::itemPrefix) + name + ".";
    for (auto& [key, text] : storage.items)
        if (key.rfind(prefix, 0) == 0)
            pieces[std::stoll(key.substr(prefix.size()))] = text;
    std::string out;
    for (auto& [n, text] : pieces)
        out += text;
    return out;
}

TEST(BrowserPlayerStoreTest, AReloadBringsBackTheConsentAnswerAndTheLogsAheadOfTheNewVisitsLines) {
    testing_support::FakeStorage storage;
    {
        Visit first(storage);
        // The call returns the error text, so an empty string means the file was written.
        ASSERT_EQ(engine::replacePrivateFile(first.file("consent.txt"), "accepted\n"), "");
        engine::AppendFile ads;
        ASSERT_TRUE(ads.open(first.file("ads.log"), {}));
        ads.write("0.000 start seed 5\n");
        // Two flushes in one visit: the second has to add the later log line to what the first one
        // already stored.
        first.store->flush();
        first.log.info("after the answer");
        first.store->setInt("Coin", 40);
        first.store->flush();
        EXPECT_EQ(first.errorLines(), 0u);
    }
    {
        Visit second(storage);
        EXPECT_EQ(readBytes(second.file("consent.txt")), "accepted\n");
        EXPECT_EQ(readBytes(second.file("ads.log")), "0.000 start seed 5\n");
        EXPECT_EQ(second.store->getInt("Coin"), 40);
        second.log.info("later");
        // The second visit wrote its own "visit starts" before its store existed, yet the two
        // lines of the first visit come ahead of it. "later" then shows that the log opened
        // earlier still writes to the end of the same file.
        EXPECT_EQ(readBytes(second.file("parking.log")),
                  "visit starts\nafter the answer\nvisit starts\nlater\n")
            << "the log goes on where the last visit left it";
        // A new answer replaces the file whole; a file that goes is forgotten.
        ASSERT_EQ(engine::replacePrivateFile(second.file("consent.txt"), "declined\n"), "");
        // Only the file in memory is removed here; the flush that follows must notice it is gone
        // and drop its stored pieces.
        fs::remove(second.file("ads.log"));
        second.store->flush();
        EXPECT_EQ(second.errorLines(), 0u);
    }
    Visit third(storage);
    EXPECT_EQ(readBytes(third.file("consent.txt")), "declined\n");
    EXPECT_FALSE(fs::exists(third.file("ads.log")));
    EXPECT_EQ(stored(storage, "ads.log"), "");
    EXPECT_EQ(readBytes(third.file("parking.log")),
              "visit starts\nafter the answer\nvisit starts\nlater\nvisit starts\n");
}

TEST(BrowserPlayerStoreTest, ALogPastItsCapLosesItsOldestLinesInStorageAndInMemory) {
    testing_support::FakeStorage storage;
    std::string last;
    {
        Visit visit(storage);
        // The lengths vary from line to line, so the ends of pieces fall at different places
        // within a line.
        for (int n = 0; n < 4000; ++n) {
            last = "line " + std::to_string(n) + " " + std::string(static_cast<std::size_t>(n % 90), 'x');
            visit.log.info(last);
            if (n % 7 == 0)
                visit.store->flush();
        }
        visit.store->flush();
        const std::string kept = stored(storage, "parking.log");
        EXPECT_LE(kept.size(), StoredFiles::fileCap);
        EXPECT_GT(kept.size(), StoredFiles::fileCap - StoredFiles::pieceSize - 100);
        EXPECT_EQ(readBytes(visit.file("parking.log")), kept) << "the page's memory holds what is kept";
        EXPECT_EQ(kept.rfind("line ", 0), 0u) << "whole lines, the oldest gone first";
        EXPECT_EQ(kept.find("visit starts"), std::string::npos);
        // The last line has 3999 % 90 = 39 x's, so it is 49 characters long and the final 50
        // characters are compared, line end included.
        EXPECT_EQ(kept.substr(kept.size() - last.size() - 1), last + "\n");
        for (auto& [key, text] : storage.items)
            EXPECT_LE(text.size(), StoredFiles::pieceSize) << key;
        EXPECT_EQ(visit.errorLines(), 0u);
    }
    Visit again(storage);
    EXPECT_NE(readBytes(again.file("parking.log")).find(last + "\nvisit starts\n"), std::string::npos);
}

TEST(BrowserPlayerStoreTest, AStoredEntryThatCannotBeReadIsKeptAsideAndTheRestComesBack) {
    testing_support::FakeStorage storage;
    storage.items["parking.file.consent.txt.0"] = "accepted\n";
    storage.items["parking.file.ads.log"] = "no piece number";
    // Read as a number, 01 would be piece 1, whose key is spelled without the zero, so it must not
    // pass for a piece.
    storage.items["parking.file.ads.log.01"] = "not a number we write";
    storage.items["parking.file.../escape.0"] = "a name outside the directory";
    // Occupies the name the entry "parking.file.ads.log" would be moved to, which forces the ".2"
    // checked below.
    storage.items["parking.broken.file.ads.log"] = "kept aside before";
    Visit visit(storage);
    EXPECT_EQ(readBytes(visit.file("consent.txt")), "accepted\n");
    EXPECT_FALSE(fs::exists(visit.file("ads.log")));
    EXPECT_FALSE(fs::exists(visit.dir.path.parent_path() / "escape"));
    EXPECT_EQ(storage.items.at("parking.broken.file.ads.log"), "kept aside before")
        << "nothing is overwritten";
    EXPECT_EQ(storage.items.at("parking.broken.file.ads.log.2"), "no piece number");
    EXPECT_EQ(storage.items.at("parking.broken.file.ads.log.01"), "not a number we write");
    EXPECT_EQ(storage.items.at("parking.broken.file.../escape.0"), "a name outside the directory");
    // This has to run before the flush, which stores the log under the same prefix.
    for (auto& [key, text] : storage.items)
        EXPECT_TRUE(key.rfind("parking.file.", 0) != 0 || key == "parking.file.consent.txt.0") << key;
    EXPECT_EQ(visit.errorLines(), 3u) << "one line for each";
    visit.store->flush();
    EXPECT_EQ(stored(storage, "consent.txt"), "accepted\n");
}

TEST(BrowserPlayerStoreTest, FullOrRefusedStorageKeepsFilesAndValuesInMemoryAndSaysSoOnce) {
    struct Case {
        const char* name;
        bool refused;
        std::size_t capacity;
        bool prefsFirst; // the store's own write is the one refused first
        bool progressKept;
    };
    for (const Case& c : {// The logs give way: their pieces go, and the progress and the answer are kept.
                          Case{"full while storing a log", false, 6, false, true},
                          Case{"full while setting a value after a log was stored", false, 7, false, true},
                          Case{"full while setting a value", false, 3, true, false},
                          Case{"refused", true, 1000, false, false}}) {
        SCOPED_TRACE(c.name);
        testing_support::FakeStorage storage;
        // The limits are set before the visit, so the store meets them from its construction on.
        storage.refused = c.refused;
        storage.capacity = c.capacity;
        Visit visit(storage);
        if (c.prefsFirst)
            for (int n = 0; n < 4; ++n)
                visit.store->setInt("Key" + std::to_string(n), n);
        // Each line is 34 + 80 characters and a line end, so 400 of them make 46,000 bytes of log.
        for (int n = 0; n < 400; ++n)
            visit.log.info("a line long enough to fill pieces " + std::string(80, 'x'));
        ASSERT_EQ(engine::replacePrivateFile(visit.file("consent.txt"), "accepted\n"), "");
        visit.store->flush();
        visit.store->setInt("Coin", 5);
        visit.store->flush();
        // One more line and flush after the trouble: a store that reported every failed write
        // would log a second error here.
        visit.log.info("a line after");
        visit.store->flush();
        EXPECT_EQ(visit.store->getInt("Coin"), 5) << "the game plays on";
        EXPECT_EQ(readBytes(visit.file("consent.txt")), "accepted\n");
        EXPECT_EQ(visit.store->losingWrites(), !c.progressKept) << "so the player is told, once, on screen";
        EXPECT_EQ(visit.errorLines(), 1u);
        EXPECT_EQ(storage.items.contains("parking.pref.Coin"), c.progressKept);
        if (c.progressKept) {
            EXPECT_EQ(stored(storage, "consent.txt"), "accepted\n");
            // This also covers the last flush, which must not bring the log back into storage.
            EXPECT_EQ(stored(storage, "parking.log"), "") << "the logs gave way";
        }
    }
}

} // namespace
