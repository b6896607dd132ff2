#pragma once
// Frame time, the time scale and the clocks.

#include <cstdint>

namespace engine {

/// The engine's clocks. Scaled time runs with the time scale (0 freezes it); unscaled time
/// runs with the frames; the driver decides how long a frame is (fixed step headless).
class Time {
public:
    /// Seconds of scaled time since start.
    double time() const { return time_; }
    /// Scaled length of this frame.
    double deltaTime() const { return deltaTime_; }
    double unscaledTime() const { return unscaledTime_; }
    double unscaledDeltaTime() const { return unscaledDeltaTime_; }
    /// Real seconds since start; the simulated clock when headless.
    double realtimeSinceStartup() const { return unscaledTime_; }
    float timeScale() const { return timeScale_; }
    /// Negative values are ignored.
    void setTimeScale(float scale) {
        if (scale >= 0)
            timeScale_ = scale;
    }
    std::int64_t frameCount() const { return frameCount_; }

    /// Starts a frame of `realSeconds`; called by the engine only.
    void beginFrame(double realSeconds) {
        ++frameCount_;
        unscaledDeltaTime_ = realSeconds;
        unscaledTime_ += realSeconds;
        deltaTime_ = realSeconds * timeScale_;
        time_ += deltaTime_;
    }

private:
    double time_ = 0, deltaTime_ = 0, unscaledTime_ = 0, unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    std::int64_t frameCount_ = 0;
};

} // namespace engine
