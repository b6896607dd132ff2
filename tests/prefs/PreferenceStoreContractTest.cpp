// What every preference store promises, run on each implementation: the SQLite file of the
// desktop and the browser's storage.
#include "platform/engine/prefs/BrowserPreferenceStore.h"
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
    virtual ~Backing() = default;
    virtual std::unique_ptr<engine::PreferenceStore> open(engine::Log& log) = 0;
};

struct SqliteBacking : Backing {
    testing_support::TempDir dir;
    std::unique_ptr<engine::PreferenceStore> open(engine::Log& log) override {
        return std::make_unique<engine::SqlitePreferenceStore>(dir.path / "prefs.sqlite3", log);
    }
};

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
    EXPECT_EQ(store->getFloat("Coin", 7.5f), 7.5f);
    EXPECT_EQ(store->getInt("volume", -1), -1);
    EXPECT_EQ(store->getString("Coin", "none"), "none");
    EXPECT_EQ(store->getInt("coins", 9), 9) << "keys are case-sensitive";
    EXPECT_FALSE(store->hasKey("Missing"));

    store->setFloat("Coin", 1.5f);
    EXPECT_EQ(store->getInt("Coin", 0), 0) << "a write may change the type";
    EXPECT_EQ(store->getFloat("Coin"), 1.5f);
    EXPECT_TRUE(store->remove("Coin"));
    EXPECT_FALSE(store->remove("Coin"));
    EXPECT_EQ(errorLines(), 0u);
}

TEST_P(PreferenceStoreContract, ReopeningKeepsEveryValueExactlyAndInKeyOrder) {
    const std::string odd = std::string("tab\tnew\nline\0nul", 16);
    const std::string injection = "x'); DROP TABLE prefs; --";
    {
        auto store = open();
        store->setInt("levelsTwo", 6);
        store->setInt("Coin", std::numeric_limits<std::int32_t>::min());
        store->setFloat("volume", 0.1f);
        store->setString(odd, odd);
        store->setString(injection, "ü→ value");
        store->setString(std::string_view(), "");
        store->setInt("gone", 1);
        store->remove("gone");
    }
    auto store = open();
    std::vector<std::string> keys;
    for (auto& e : store->entries())
        keys.push_back(e.key);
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
        store->setFloat("volume", std::numeric_limits<float>::quiet_NaN());
        EXPECT_EQ(store->getFloat("volume"), 0.25f);
    }
    EXPECT_EQ(open()->getFloat("volume"), 0.25f);
    EXPECT_EQ(errorLines(), 1u) << "one line for the refused NaN, none on the reload";
}

INSTANTIATE_TEST_SUITE_P(EveryStore, PreferenceStoreContract,
                         ::testing::Values(Kind{"Sqlite", [] { return std::make_unique<SqliteBacking>(); }},
                                           Kind{"Browser",
                                                [] { return std::make_unique<BrowserBacking>(); }}),
                         [](const auto& kind) { return std::string(kind.param.name); });

} // namespace
