// One run of a gameplay level, from the scene load to the completion panel, with the autopilot
// driving: the headless cost of a frame, the whole frame and the physics layer against Box2D's
// own step in those frames, and the number of live objects. The store is the memory one, or the
// game's own SQLite file as a player's run has it. Level 4 of either mode is the busiest: the signal
// display looks through the scene's tags every frame.

#include "PhysicsSplit.h"

#include "app/Autopilot.h"
#include "gameplay/GamePlay2.h"
#include "gameplay/LevelSelection.h"
#include "gameplay/aids/PlayerAids.h"
#include "menu/Mainmenu2.h"
#include "platform/backend/HeadlessDriver.h"
#include "platform/engine/Engine.h"
#include "platform/engine/prefs/SqlitePreferenceStore.h"
#include "scenes/Scenes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <unistd.h>

namespace {

/// Runs level `level` of `mode` with the autopilot until the completion panel; `prepare` runs
/// on the engine before the scene loads, `started` once it has.
void runLevel(benchmark::State& state, int mode, int level,
              const std::function<void(engine::Engine&)>& prepare = {},
              const std::function<void(engine::Engine&)>& started = {}, bool onDisk = false) {
    double frameMicros = 0, objects = 0, frames = 0;
    engine::PhysicsWorld::Timings before, after;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("parking-bench-" + std::to_string(getpid()));
    for (auto _ : state) {
        engine::EngineSettings settings;
        settings.log = std::make_shared<engine::Log>();
        if (onDisk) {
            std::filesystem::remove_all(dir);
            std::filesystem::create_directories(dir);
            settings.prefs = std::make_shared<engine::SqlitePreferenceStore>(
                dir / engine::SqlitePreferenceStore::fileName, *settings.log);
        }
        engine::Engine e(settings);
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
    std::filesystem::remove_all(dir);
    state.counters["frame_us"] = frameMicros;
    physicsSplit(state, before, after, frames);
    const double box2d = state.counters["box2d_us"];
    state.counters["frame_per_box2d"] = box2d > 0 ? frameMicros / box2d : 0;
    state.counters["frames"] = frames;
    state.counters["objects"] = objects;
}

void BM_GameplayLevel(benchmark::State& state) {
    runLevel(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), {}, {},
             state.range(2) != 0);
}

BENCHMARK(BM_GameplayLevel)
    ->ArgsProduct({{1, 2}, {1, 2, 3, 4, 5}, {0, 1}})
    ->ArgNames({"mode", "level", "sqlite"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The player's aids (on, or every one switched off) and the weather's looks (day, night, rain)
// on a car-parking level, side by side in one run, on the game's own store: what the additions
// cost a headless frame.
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
        },
        true);
}

BENCHMARK(BM_AidsAndWeather)
    ->ArgsProduct({{1, 0}, {0, 1, 2}, {1, 3}})
    ->ArgNames({"aids", "weather", "level"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
