#pragma once
// A seeded random player: `--monkey N --seed S` plays N random events across every scene (taps
// on the buttons on screen and anywhere, virtual buttons, slider moves, pause and resume,
// network on and off, waits) and checks the game's invariants after every frame. A broken
// invariant names the seed, the event and the invariant, so that the run can be replayed.

#include "platform/ads_sdk/SimulatedAdNetwork.h"
#include "platform/engine/Engine.h"

#include <cstdint>
#include <ostream>

namespace app {

struct MonkeyRun {
    long events = 0;
    std::uint64_t seed = 0;
};

/// Plays the run on an engine whose boot scene has started; returns 0 when every invariant
/// held, 1 (after one line on `err`) when one broke.
int runMonkey(engine::Engine& engine, const ads::SimulatedAdNetwork& network, double step, MonkeyRun run,
              std::ostream& out, std::ostream& err);

} // namespace app
