// The proof of a day's level: the autopilot driving it in a world of its own in the real
// physics, whole, as the game runs it once a day on a device (LevelLoadBench loads the level
// once proven). Monday's and Sunday's levels (the easiest and the hardest); `frames` is the
// simulated frames the proof drove.

#include "app/LevelProof.h"
#include "levels/Daily.h"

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

} // namespace
