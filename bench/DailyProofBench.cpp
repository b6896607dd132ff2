// The proof of a day's level: the autopilot driving it in a world of its own in the real
// physics, whole, as the game runs it once a day on a device, beside loading the gameplay scene
// with that level (its first frame) in the same run. Monday's and Sunday's levels (the easiest
// and the hardest); `frames` is the simulated frames the proof drove.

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

levels::Date day(int weekday) {
    return {2027, 1, 4 + weekday}; // 2027-01-04 is a Monday
}

void BM_ProveDailyLevel(benchmark::State& state) {
    const levels::Level level = levels::dailyCandidate(day(static_cast<int>(state.range(0))), 0);
    int frames = 0;
    bool parked = false;
    for (auto _ : state) {
        app::LevelProof proof(level);
        while (proof.advance(60) == app::LevelProof::Verdict::Driving) {
        }
        frames = proof.frames();
        parked = proof.verdict() == app::LevelProof::Verdict::Parked;
    }
    state.counters["frames"] = frames;
    state.counters["parked"] = parked;
}
BENCHMARK(BM_ProveDailyLevel)->Arg(0)->Arg(6)->ArgName("weekday")->Unit(benchmark::kMillisecond);

void BM_LoadDailyLevel(benchmark::State& state) {
    const levels::Date date = day(static_cast<int>(state.range(0)));
    const std::string id = "daily:" + levels::dateText(date);
    // The day as a device keeps it once proven, so only the load is timed.
    engine::EngineSettings settings;
    settings.prefs = std::make_shared<engine::MemoryPreferenceStore>();
    {
        engine::Engine proving(settings);
        proving.extension<levels::DailyProof>().start = app::startProof;
        while (!levels::prepareDaily(proving, date, 1 << 20)) {
        }
    }
    double objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<engine::Engine>(settings);
        Mainmenu2::modeno(*e) = 2;
        Mainmenu2::levelNo(*e) = core::kLevelFromData;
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
BENCHMARK(BM_LoadDailyLevel)->Arg(0)->Arg(6)->ArgName("weekday")->Unit(benchmark::kMillisecond);

} // namespace
