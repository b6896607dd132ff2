#pragma once
// The physics layer against Box2D's own step, measured inside the process over the frames a
// benchmark ran: microseconds per frame of the whole step call and of Box2D's step in it, the
// whole call per unit of Box2D's step, and the layer's own work (the call less Box2D's step)
// per unit of Box2D's.

#include "platform/engine/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>

inline void physicsSplit(benchmark::State& state, const engine::PhysicsWorld::Timings& before,
                         const engine::PhysicsWorld::Timings& after, double frames) {
    double box2d = after.box2dSeconds - before.box2dSeconds;
    double step = after.stepSeconds - before.stepSeconds;
    state.counters["physics_us"] = step / frames * 1e6;
    state.counters["box2d_us"] = box2d / frames * 1e6;
    state.counters["step_per_box2d"] = box2d > 0 ? step / box2d : 0;
    state.counters["layer_per_box2d"] = box2d > 0 ? (step - box2d) / box2d : 0;
}
