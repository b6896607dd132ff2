// A thirty-minute zig-zag game driven by the autoplay bot: the frame cost and the number of
// live objects in its first and its last minute. Both stay flat when the removers keep up with
// the road that is built ahead; `minute_30_per_minute_1` is the growth. The game keeps its
// starting speed: a speed-up scales the game's time, and with it the work of every frame.

#include "menu/Mainmenu2.h"
#include "platform/backend/HeadlessDriver.h"
#include "platform/engine/Engine.h"
#include "scenes/Scenes.h"
#include "zigzag/ZIRGameController.h"
#include "zigzag/ZigZagBot.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

struct ZigZagGame {
    ZigZagGame() {
        Mainmenu2::carNumber(e) = 1;
        e.scenes().setBuildList(scenes::buildList());
        scenes::registerPrefabs(e.prefabs());
        driver.start(3);
        bot = &e.activeScene().createObject("ZigZagBot").addComponent<ZigZagBot>();
        driver.frame();
        controller = e.findWithTag("GameController")->getComponent<ZIRGameController>();
        controller->scoreToWin = 0; // endless: the road builder against the removers
        controller->levelUpSpeedIncrease = 0;
    }

    /// Plays one minute; returns the mean cost of its frames in microseconds.
    double playMinute() {
        constexpr int kFrames = 60 * 60;
        auto begin = std::chrono::steady_clock::now();
        driver.frames(kFrames);
        std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - begin;
        return spent.count() / kFrames;
    }

    engine::Engine e;
    engine::HeadlessDriver driver{e};
    ZigZagBot* bot = nullptr;
    ZIRGameController* controller = nullptr;
};

void zigzagThirtyMinuteGame(benchmark::State& state) {
    constexpr int kMinutes = 30;
    for (auto _ : state) {
        ZigZagGame game;
        double firstMinute = game.playMinute();
        auto objectsAfterFirst = static_cast<double>(game.e.objectCount());
        double lastMinute = 0;
        for (int minute = 2; minute <= kMinutes; ++minute)
            lastMinute = game.playMinute();
        state.counters["us_per_frame_minute_1"] = firstMinute;
        state.counters["us_per_frame_minute_30"] = lastMinute;
        state.counters["minute_30_per_minute_1"] = lastMinute / firstMinute;
        state.counters["objects_minute_1"] = objectsAfterFirst;
        state.counters["objects_minute_30"] = static_cast<double>(game.e.objectCount());
        state.counters["corners"] = game.bot->cornersTaken();
        state.counters["died_at_corner"] = game.bot->diedAtCorner();
        state.counters["game_speed"] = game.controller->gameSpeed;
        state.counters["score"] = game.controller->score;
    }
}
BENCHMARK(zigzagThirtyMinuteGame)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
