// The cost of one preference write and one read: the SQLite store against the in-memory one,
// and a write against the same upsert done straight on SQLite, side by side.

#include "platform/engine/Log.h"
#include "platform/engine/prefs/MemoryPreferenceStore.h"
#include "platform/engine/prefs/SqlitePreferenceStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// A store file in a fresh temporary directory, holding about as many keys as the game uses.
struct StoreFile {
    StoreFile() {
        std::string pattern = (fs::temp_directory_path() / "parking-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        file = dir / "prefs.sqlite3";
        engine::SqlitePreferenceStore store(file, log);
        for (int i = 0; i < 30; ++i)
            store.setInt("key" + std::to_string(i), i);
    }
    ~StoreFile() { fs::remove_all(dir); }
    std::unique_ptr<engine::SqlitePreferenceStore> open() {
        return std::make_unique<engine::SqlitePreferenceStore>(file, log);
    }
    fs::path dir, file;
    engine::Log log;
};

void PrefWriteSqlite(benchmark::State& state) {
    StoreFile f;
    auto store = f.open();
    int i = 0;
    for (auto _ : state)
        store->setInt("Coin", ++i);
}
BENCHMARK(PrefWriteSqlite)->Unit(benchmark::kMicrosecond);

// The store's upsert with its pragmas, on SQLite alone, in a store file of its own: the floor
// of a durable write.
class RawUpsert {
public:
    explicit RawUpsert(const fs::path& file) {
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(db_, 5000);
        sqlite3_exec(db_, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr, nullptr,
                     nullptr);
        sqlite3_prepare_v3(db_,
                           "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    }
    ~RawUpsert() {
        sqlite3_finalize(upsert_);
        sqlite3_close_v2(db_);
    }
    RawUpsert(const RawUpsert&) = delete;
    RawUpsert& operator=(const RawUpsert&) = delete;
    bool write(const std::string& key, int value) {
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(upsert_, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 3, value);
        bool done = sqlite3_step(upsert_) == SQLITE_DONE;
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        return done;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

// One store write and one raw upsert in turn, each timed: both see the same disk and load.
void PrefWriteAgainstRawUpsert(benchmark::State& state) {
    StoreFile f, rawFile;
    auto store = f.open();
    RawUpsert raw(rawFile.file);
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double, std::micro> storeTime{}, rawTime{};
    const std::string key = "Coin";
    int i = 0;
    for (auto _ : state) {
        auto a = Clock::now();
        store->setInt(key, ++i);
        auto b = Clock::now();
        if (!raw.write(key, i)) {
            state.SkipWithError("the raw upsert failed");
            break;
        }
        rawTime += Clock::now() - b;
        storeTime += b - a;
    }
    double n = static_cast<double>(state.iterations());
    state.counters["store_us"] = storeTime.count() / n;
    state.counters["raw_us"] = rawTime.count() / n;
    state.counters["store_per_raw"] = storeTime / rawTime;
}
BENCHMARK(PrefWriteAgainstRawUpsert)->Unit(benchmark::kMicrosecond);

void PrefReadSqlite(benchmark::State& state) {
    StoreFile f;
    auto store = f.open();
    store->setInt("Coin", 2000);
    for (auto _ : state)
        benchmark::DoNotOptimize(store->getInt("Coin"));
}
BENCHMARK(PrefReadSqlite)->Unit(benchmark::kMicrosecond);

// A read right after another connection (another copy of the game) has written: a reload.
void PrefReadSqliteAfterOtherWrite(benchmark::State& state) {
    StoreFile f;
    auto reader = f.open();
    auto writer = f.open();
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        writer->setInt("Coin", ++i);
        state.ResumeTiming();
        benchmark::DoNotOptimize(reader->getInt("Coin"));
    }
}
BENCHMARK(PrefReadSqliteAfterOtherWrite)->Unit(benchmark::kMicrosecond);

void PrefWriteMemory(benchmark::State& state) {
    engine::MemoryPreferenceStore store;
    int i = 0;
    for (auto _ : state)
        store.setInt("Coin", ++i);
}
BENCHMARK(PrefWriteMemory)->Unit(benchmark::kMicrosecond);

void PrefReadMemory(benchmark::State& state) {
    engine::MemoryPreferenceStore store;
    store.setInt("Coin", 2000);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.getInt("Coin"));
}
BENCHMARK(PrefReadMemory)->Unit(benchmark::kMicrosecond);

} // namespace
