// One run of a gameplay level, from the scene load to the completion panel, with the autopilot
// driving: the headless cost of a frame, the physics layer against Box2D's own step in those
// frames, and the number of live objects. Level 4 of either mode is the busiest: the signal
// display looks through the scene's tags every frame.

#include "PhysicsSplit.h"

#include "app/Autopilot.h"
#include "gameplay/LevelSelection.h"
#include "menu/Mainmenu2.h"
#include "platform/backend/HeadlessDriver.h"
#include "platform/engine/Engine.h"
#include "scenes/Scenes.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void BM_GameplayLevel(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0)), level = static_cast<int>(state.range(1));
    double frameMicros = 0, objects = 0, frames = 0;
    engine::PhysicsWorld::Timings before, after;
    for (auto _ : state) {
        engine::Engine e;
        Mainmenu2::modeno(e) = mode;
        Mainmenu2::levelNo(e) = level;
        Mainmenu2::carNumber(e) = 1;
        e.scenes().setBuildList(scenes::buildList());
        scenes::registerPrefabs(e.prefabs());
        engine::HeadlessDriver driver(e);
        driver.start(2);
        e.activeScene().createObject("Autopilot").addComponent<app::Autopilot>();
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

BENCHMARK(BM_GameplayLevel)
    ->ArgsProduct({{1, 2}, {1, 2, 3, 4, 5}})
    ->ArgNames({"mode", "level"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
