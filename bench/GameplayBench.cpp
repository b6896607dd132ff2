// One run of a gameplay level, from the scene load to the completion panel, with the autopilot
// driving: the headless cost of a frame, the physics layer against Box2D's own step in those
// frames, and the number of live objects. Level 4 of either mode is the busiest: the signal
// display looks through the scene's tags every frame.

#include "PhysicsSplit.h"

#include "app/Autopilot.h"
#include "gameplay/GamePlay2.h"
#include "gameplay/LevelSelection.h"
#include "gameplay/aids/PlayerAids.h"
#include "menu/Mainmenu2.h"
#include "platform/backend/HeadlessDriver.h"
#include "platform/engine/Engine.h"
#include "scenes/Scenes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace {

/// Runs level `level` of `mode` with the autopilot until the completion panel; `prepare` runs
/// on the engine before the scene loads, `started` once it has.
void runLevel(benchmark::State& state, int mode, int level,
              const std::function<void(engine::Engine&)>& prepare = {},
              const std::function<void(engine::Engine&)>& started = {}) {
    double frameMicros = 0, objects = 0, frames = 0;
    engine::PhysicsWorld::Timings before, after;
    for (auto _ : state) {
        engine::Engine e;
        Mainmenu2::modeno(e) = mode;
        Mainmenu2::levelNo(e) = level;
        Mainmenu2::carNumber(e) = 1;
        e.scenes().setBuildList(scenes::buildList());
        scenes::registerPrefabs(e.prefabs());
        if (prepare)
            prepare(e);
        engine::HeadlessDriver driver(e);
        driver.start(2);
        e.activeScene().createObject("Autopilot").addComponent<app::Autopilot>();
        if (started)
            started(e);
        driver.frame();
        auto begin = std::chrono::steady_clock::now();
        before = e.physics().timings();
        int n = 0;
        const auto& panel = LevelSelection::Instance(e)->CmpPnl;
        while (!panel->activeInHierarchy() && n < 60 * 300) {
            driver.frame();
            ++n;
        }
        std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - begin;
        after = e.physics().timings();
        frameMicros = spent.count() / n;
        frames = n;
        objects = static_cast<double>(e.objectCount());
        if (!panel->activeInHierarchy())
            state.SkipWithError("the level was not completed");
    }
    state.counters["frame_us"] = frameMicros;
    physicsSplit(state, before, after, frames);
    state.counters["frames"] = frames;
    state.counters["objects"] = objects;
}

void BM_GameplayLevel(benchmark::State& state) {
    runLevel(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}

BENCHMARK(BM_GameplayLevel)
    ->ArgsProduct({{1, 2}, {1, 2, 3, 4, 5}})
    ->ArgNames({"mode", "level"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The player's aids (on, or every one switched off) and the weather's looks (day, night, rain)
// on a car-parking level, side by side in one run: what the additions cost a headless frame.
void BM_AidsAndWeather(benchmark::State& state) {
    const bool aidsOn = state.range(0) != 0;
    const int weather = static_cast<int>(state.range(1));
    runLevel(
        state, 2, static_cast<int>(state.range(2)),
        [&](engine::Engine& e) {
            for (int aid = 0; aid < static_cast<int>(aids::Aid::Count); ++aid)
                aids::setOn(e, static_cast<aids::Aid>(aid),
                            aidsOn && aids::info(static_cast<aids::Aid>(aid)).onByDefault);
        },
        [&](engine::Engine& e) {
            if (weather == 1)
                GamePlay2::Instance(e)->NightBtn();
            else if (weather == 2)
                GamePlay2::Instance(e)->RainBtn();
        });
}

BENCHMARK(BM_AidsAndWeather)
    ->ArgsProduct({{1, 0}, {0, 1, 2}, {1, 3}})
    ->ArgNames({"aids", "weather", "level"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
