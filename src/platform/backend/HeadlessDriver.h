#pragma once
// Runs the engine without a window on a fixed step of simulated time, so that runs are exact
// and repeatable: tests can "advance 5.45 s" and land on the same frame every time.

#include "platform/engine/Engine.h"

#include <cmath>

namespace engine {

class HeadlessDriver {
public:
    explicit HeadlessDriver(Engine& engine, double step = 1.0 / 60.0) : engine_(engine), step_(step) {}

    /// Loads a scene of the build list (scene 0 at start-up) before the first frame.
    void start(int sceneIndex = 0) { engine_.startScene(sceneIndex); }
    void frame() { engine_.runFrame(step_); }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            frame();
    }
    /// Runs as many whole frames as fit in `seconds` of unscaled time (rounded to the nearest).
    void advance(double seconds) { frames(static_cast<int>(std::lround(seconds / step_))); }
    /// Runs frames until `condition` holds or `maxSeconds` have passed; returns whether it held.
    template <class F> bool runUntil(F condition, double maxSeconds) {
        int limit = static_cast<int>(std::lround(maxSeconds / step_));
        for (int i = 0; i < limit && !condition(); ++i)
            frame();
        return condition();
    }
    double step() const { return step_; }
    Engine& engine() { return engine_; }

private:
    Engine& engine_;
    double step_;
};

} // namespace engine
