// The cost of one preference write and one read: the SQLite store against the in-memory one.

#include "platform/engine/Log.h"
#include "platform/engine/prefs/MemoryPreferenceStore.h"
#include "platform/engine/prefs/SqlitePreferenceStore.h"

#include <benchmark/benchmark.h>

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
