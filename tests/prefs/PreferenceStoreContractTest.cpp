// What every preference store promises, run on each implementation: the SQLite file of the
// desktop and the browser's storage.
#include "platform/engine/prefs/BrowserPreferenceStore.h"
#include "platform/engine/prefs/MemoryPreferenceStore.h"
#include "platform/engine/prefs/SqlitePreferenceStore.h"
#include "prefs/FakeStorage.h"
#include "support/RunParking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

using engine::PrefValue;

namespace {

/// A place that keeps a store's values, and a way to open a store on it (again: a reload).
struct Backing {
    // Virtual because the fixture owns the backing through a pointer to this base.
    virtual ~Backing() = default;
    virtual std::unique_ptr<engine::PreferenceStore> open(engine::Log& log) = 0;
};

// Each open() builds a new store on the same path, so a second store finds the first one's values
// through the file and not through a shared object. The directory lives as long as the backing.
struct SqliteBacking : Backing {
    testing_support::TempDir dir;
    std::unique_ptr<engine::PreferenceStore> open(engine::Log& log) override {
        return std::make_unique<engine::SqlitePreferenceStore>(dir.path / "prefs.sqlite3", log);
    }
};

// The storage belongs to the backing and not to a store, so what one store wrote is still there
// for the next, as it is for a page after a reload.
struct BrowserBacking : Backing {
    testing_support::FakeStorage storage;
    std::unique_ptr<engine::PreferenceStore> open(engine::Log& log) override {
        return std::make_unique<engine::BrowserPreferenceStore>(storage, log);
    }
};

struct Kind {
    const char* name;
    std::function<std::unique_ptr<Backing>()> make;
};

// Gives each test a fresh backing of the kind under test and a captured log. Tests hold their
// stores in local variables, so the stores are gone before the log and the backing they were
// opened on.
class PreferenceStoreContract : public ::testing::TestWithParam<Kind> {
protected:
    PreferenceStoreContract() { log.setCapture(true); }
    std::unique_ptr<engine::PreferenceStore> open() { return backing->open(log); }
    std::size_t errorLines() const {
        return static_cast<std::size_t>(std::count_if(log.lines().begin(), log.lines().end(), [](auto& l) {
            return l.level == engine::LogLevel::Error;
        }));
    }

    engine::Log log;
    std::unique_ptr<Backing> backing = GetParam().make();
};

TEST_P(PreferenceStoreContract, ValuesKeepTheirTypeAndReadsOfAbsentOrOtherTypesGiveTheDefault) {
    auto store = open();
    store->setInt("Coin", 2000);
    store->setFloat("volume", 0.25f);
    store->setString("name", "Van");

    EXPECT_EQ(store->getInt("Coin"), 2000);
    EXPECT_EQ(store->getFloat("volume"), 0.25f);
    EXPECT_EQ(store->getString("name"), "Van");
    // Coin holds an int and volume a float, so asking for another type gives the caller's default
    // and converts nothing.
    EXPECT_EQ(store->getFloat("Coin", 7.5f), 7.5f);
    EXPECT_EQ(store->getInt("volume", -1), -1);
    EXPECT_EQ(store->getString("Coin", "none"), "none");
    EXPECT_EQ(store->getInt("coins", 9), 9) << "keys are case-sensitive";
    EXPECT_FALSE(store->hasKey("Missing"));

    store->setFloat("Coin", 1.5f);
    EXPECT_EQ(store->getInt("Coin", 0), 0) << "a write may change the type";
    EXPECT_EQ(store->getFloat("Coin"), 1.5f);
    // The result tells whether there was a key to remove, hence true and then false.
    EXPECT_TRUE(store->remove("Coin"));
    EXPECT_FALSE(store->remove("Coin"));
    EXPECT_EQ(errorLines(), 0u);
}

TEST_P(PreferenceStoreContract, ReopeningKeepsEveryValueExactlyAndInKeyOrder) {
    // The length is given because the text holds a null character: 16 counts all of it, while the
    // plain literal would stop after the 12 characters before the null.
    const std::string odd = std::string("tab\tnew\nline\0nul", 16);
    const std::string injection = "x'); DROP TABLE prefs; --";
    {
        // The block destroys the first store before the next is opened, so the values below come
        // from the backing.
        auto store = open();
        store->setInt("levelsTwo", 6);
        store->setInt("Coin", std::numeric_limits<std::int32_t>::min());
        store->setFloat("volume", 0.1f);
        store->setString(odd, odd);
        store->setString(injection, "ü→ value");
        // A default string_view has a null data pointer; it must still work as the empty key.
        store->setString(std::string_view(), "");
        store->setInt("gone", 1);
        store->remove("gone");
    }
    auto store = open();
    std::vector<std::string> keys;
    for (auto& e : store->entries())
        keys.push_back(e.key);
    // The order is by byte value: the empty key comes first, and "Coin" precedes "levelsTwo"
    // because capitals sort before small letters.
    EXPECT_EQ(keys, (std::vector<std::string>{"", "Coin", "levelsTwo", odd, "volume", injection}));
    EXPECT_EQ(store->getInt("Coin"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store->getInt("levelsTwo"), 6);
    EXPECT_EQ(store->getFloat("volume"), 0.1f);
    EXPECT_EQ(store->getString(odd), odd);
    EXPECT_EQ(store->getString(injection), "ü→ value");
    EXPECT_FALSE(store->hasKey("gone"));
    EXPECT_EQ(store->get(""), PrefValue(std::string()));
    EXPECT_TRUE(store->persistent());
    EXPECT_FALSE(store->losingWrites());
    EXPECT_TRUE(log.lines().empty());
}

TEST_P(PreferenceStoreContract, NaNNeverReachesTheStore) {
    {
        auto store = open();
        store->setFloat("volume", 0.25f);
        // The refused write must leave the earlier 0.25 in place, both in this store and for the
        // one opened after it.
        store->setFloat("volume", std::numeric_limits<float>::quiet_NaN());
        EXPECT_EQ(store->getFloat("volume"), 0.25f);
    }
    EXPECT_EQ(open()->getFloat("volume"), 0.25f);
    EXPECT_EQ(errorLines(), 1u) << "one line for the refused NaN, none on the reload";
}

// Two copies of the game (or two pages) on one store: each add counts the other's, purchases
// stop at the floor, sums at the end of the int range.
TEST_P(PreferenceStoreContract, AddsFromTwoCopiesBothCountAndStopAtTheFloorAndTheEnds) {
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    {
        auto one = open();
        auto other = open();
        one->setInt("Coin", 100);
        one->setFloat("Money", 1.5f);
        // The stores take turns on one balance: 100, 2100, 4100, 6100. A store adding to its own
        // remembered value would miss the other's 2000.
        EXPECT_EQ(one->addInt("Coin", 2000), 2100);
        EXPECT_EQ(other->addInt("Coin", 2000), 4100);
        EXPECT_EQ(one->addInt("Coin", 2000), 6100);
        // 6100 - 7000 is below the floor of 0, so nothing is taken; the next line takes exactly
        // 6100 and may land on the floor itself.
        EXPECT_EQ(other->add("Coin", -7000, 0), std::nullopt) << "a price above the balance";
        EXPECT_EQ(one->add("Coin", -6100, 0), 0);
        // Money holds the float 1.5, which counts as 0 here, so the sum is 3 and the key holds an
        // int from then on.
        EXPECT_EQ(other->addInt("Money", 3), 3) << "a float is no balance";
        EXPECT_EQ(other->addInt("Absent", -7), -7);
        one->setInt("Top", most - 5);
        // The sum would pass the end of the range by 1995, so it stays at the largest int.
        EXPECT_EQ(other->addInt("Top", 2000), most);
    }
    auto store = open();
    EXPECT_EQ(store->getInt("Coin", -1), 0);
    EXPECT_EQ(store->getInt("Money", -1), 3);
    EXPECT_EQ(store->getInt("Absent"), -7);
    EXPECT_EQ(store->getInt("Top"), most);
    EXPECT_EQ(errorLines(), 0u);
}

TEST(MemoryPreferenceStore, AddsAsTheOtherStoresDo) {
    engine::MemoryPreferenceStore store;
    store.setInt("Coin", 300);
    EXPECT_EQ(store.add("Coin", -400, 0), std::nullopt);
    EXPECT_EQ(store.getInt("Coin"), 300);
    EXPECT_EQ(store.add("Coin", -300, 0), 0);
    // The balance is 0 by now, so the first add lands exactly on the smallest int and the next one
    // stays there instead of wrapping round.
    EXPECT_EQ(store.addInt("Coin", std::numeric_limits<std::int32_t>::min()),
              std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store.addInt("Coin", -1), std::numeric_limits<std::int32_t>::min());
}

// Each kind carries a function and not a finished backing, so every test starts on empty storage.
// The name becomes part of the test's name.
INSTANTIATE_TEST_SUITE_P(EveryStore, PreferenceStoreContract,
                         ::testing::Values(Kind{"Sqlite", [] { return std::make_unique<SqliteBacking>(); }},
                                           Kind{"Browser",
                                                [] { return std::make_unique<BrowserBacking>(); }}),
                         [](const auto& kind) { return std::string(kind.param.name); });

} // namespace
