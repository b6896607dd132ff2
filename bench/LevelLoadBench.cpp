// Loading a car-parking level headless, from the scene load to its first frame: the busiest
// level file (the most objects) beside the fifth of the five, built in code, in one run, and
// the day's level; and reading every level file, which the menu's pages do once. The aim is
// 50 ms a level.

#include "app/LevelProof.h"
#include "core/CurrentSelection.h"
#include "levels/Catalogue.h"
#include "menu/Mainmenu2.h"
#include "platform/backend/HeadlessDriver.h"
#include "platform/engine/Engine.h"
#include "platform/engine/prefs/MemoryPreferenceStore.h"
#include "scenes/Scenes.h"

#include <benchmark/benchmark.h>

namespace {

std::string busiestLevel() {
    const levels::Catalogue c = levels::loadCatalogue(levels::levelDirectory());
    const levels::Level* busiest = &c.levels.front();
    for (const levels::Level& l : c.levels)
        if (l.objects.size() > busiest->objects.size())
            busiest = &l;
    return busiest->id;
}

void loadLevel(benchmark::State& state, const std::string& id, int level,
               const engine::EngineSettings& settings = {}) {
    double objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<engine::Engine>(settings);
        Mainmenu2::modeno(*e) = 2;
        Mainmenu2::levelNo(*e) = level;
        Mainmenu2::carNumber(*e) = 1;
        core::selection(*e).levelId = id;
        e->scenes().setBuildList(scenes::buildList());
        scenes::registerPrefabs(e->prefabs());
        engine::HeadlessDriver driver(*e);
        state.ResumeTiming();
        driver.start(2);
        driver.frame();
        state.PauseTiming();
        objects = static_cast<double>(e->objectCount());
        e.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = objects;
}

void BM_LoadLevel(benchmark::State& state) {
    if (state.range(0) == 0)
        loadLevel(state, "", 5);
    else
        loadLevel(state, busiestLevel(), core::kLevelFromData);
}
BENCHMARK(BM_LoadLevel)->Arg(0)->Arg(1)->ArgName("from_file")->Unit(benchmark::kMillisecond);

// The day's level once the device has proven it (Monday's and Sunday's), so only the load is
// timed; DailyProofBench times the proof.
void BM_LoadDailyLevel(benchmark::State& state) {
    const levels::Date date{2027, 1, 4 + static_cast<int>(state.range(0))};
    engine::EngineSettings settings;
    settings.prefs = std::make_shared<engine::MemoryPreferenceStore>();
    {
        engine::Engine proving(settings);
        proving.extension<levels::DailyProof>().start = app::startProof;
        while (!levels::prepareDaily(proving, date, 1 << 20)) {
        }
    }
    loadLevel(state, levels::kDailyPrefix + levels::dateText(date), core::kLevelFromData, settings);
}
BENCHMARK(BM_LoadDailyLevel)->Arg(0)->Arg(6)->ArgName("weekday")->Unit(benchmark::kMillisecond);

void BM_ReadEveryLevelFile(benchmark::State& state) {
    std::size_t n = 0;
    for (auto _ : state)
        n = levels::loadCatalogue(levels::levelDirectory()).levels.size();
    state.counters["files"] = static_cast<double>(n);
}
BENCHMARK(BM_ReadEveryLevelFile)->Unit(benchmark::kMillisecond);

} // namespace
