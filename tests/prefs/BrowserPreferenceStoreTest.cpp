/*
 * Checks that preferences written to a browser-like key and value storage survive a reload, keep
 * their types, and stay usable when the storage holds damaged text or takes no more. The fixture
 * owns the storage and the log, while the tests build stores over them; a second store over the
 * same storage plays the part of a reload. Captured error lines show how often a problem was
 * reported.
 */
#include "platform/engine/prefs/BrowserPreferenceStore.h"
#include "prefs/FakeStorage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using engine::BrowserPreferenceStore;
using engine::PrefValue;

namespace {

class BrowserPreferenceStoreTest : public ::testing::Test {
protected:
    // Without capture errorLines() would have nothing to count.
    BrowserPreferenceStoreTest() { log.setCapture(true); }
    std::size_t errorLines() const {
        return static_cast<std::size_t>(std::count_if(log.lines().begin(), log.lines().end(), [](auto& l) {
            return l.level == engine::LogLevel::Error;
        }));
    }
    testing_support::FakeStorage storage;
    engine::Log log;
};

TEST_F(BrowserPreferenceStoreTest, EveryWriteIsInStorageWhenSetReturnsAndReadsBackTyped) {
    {
        BrowserPreferenceStore store(storage, log);
        store.setInt("Coin", 2000);
        store.setFloat("Volume", 0.1f);
        // The line break checks that a stored string is not cut at its first line.
        store.setString("Name", "two words\nand a line");
        store.setInt("Gone", 1);
        EXPECT_TRUE(store.remove("Gone"));
        EXPECT_FALSE(store.remove("Gone"));
        EXPECT_TRUE(store.persistent());
    }
    // A reload, or a tab killed right after the last set: a new store over the same storage.
    BrowserPreferenceStore again(storage, log);
    // Compared as PrefValue, so the type must match as well as the number.
    EXPECT_EQ(again.get("Coin"), PrefValue(2000));
    EXPECT_EQ(again.get("Volume"), PrefValue(0.1f));
    EXPECT_EQ(again.getString("Name"), "two words\nand a line");
    EXPECT_EQ(again.getInt("Volume", -1), -1) << "a read of another type returns the default";
    EXPECT_FALSE(again.hasKey("Gone"));
    EXPECT_EQ(again.entries().size(), 3u);
    EXPECT_EQ(errorLines(), 0u);
}

TEST_F(BrowserPreferenceStoreTest, AnEntryThatCannotBeReadIsKeptAsideWithOneErrorLine) {
    // Digits followed by other text do not count as a number: "i 12x" is refused whole, not read
    // as 12, while "i 3" beside it loads.
    storage.items["parking.pref.Coin"] = "i 12x";
    storage.items["parking.pref.levelsTwo"] = "i 3";
    storage.items["parking.broken.Coin"] = "an older broken one";
    storage.items["other.page"] = "not ours";
    BrowserPreferenceStore store(storage, log);
    EXPECT_FALSE(store.hasKey("Coin"));
    EXPECT_EQ(store.getInt("levelsTwo"), 3);
    EXPECT_EQ(storage.items.at("parking.broken.Coin.2"), "i 12x");
    EXPECT_EQ(storage.items.at("parking.broken.Coin"), "an older broken one") << "nothing is overwritten";
    EXPECT_FALSE(storage.items.contains("parking.pref.Coin"));
    EXPECT_EQ(storage.items.at("other.page"), "not ours");
    EXPECT_EQ(errorLines(), 1u);
    // The key is free again once the damaged text has moved, and a fresh store reads the new
    // value.
    store.setInt("Coin", 5);
    EXPECT_EQ(BrowserPreferenceStore(storage, log).getInt("Coin"), 5);
}

TEST_F(BrowserPreferenceStoreTest, FullOrRefusedStoragePlaysOnInMemoryAndSaysSoOnce) {
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "full");
        // Both rounds share the fixture, so lines and items of the first must go before the second
        // counts its own.
        log.clearCaptured();
        storage = {};
        storage.refused = refused;
        storage.capacity = 1;
        BrowserPreferenceStore store(storage, log);
        store.setInt("Coin", 100);
        store.setInt("Money", 7);
        // Overwrites a value after writes have begun to fail; memory must hold the latest one,
        // 300.
        store.setInt("Coin", 300);
        EXPECT_EQ(store.getInt("Coin"), 300);
        EXPECT_EQ(store.getInt("Money"), 7);
        EXPECT_FALSE(store.persistent());
        EXPECT_TRUE(store.losingWrites()) << "so the player is told, once, on screen";
        EXPECT_EQ(errorLines(), 1u);
    }
}

} // namespace
