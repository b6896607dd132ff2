#pragma once
// Timed steps: a readable list of actions and waits that a component runs over several frames.

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

using SequenceId = std::uint64_t;

/// A list of steps. Build it with chained calls:
///   Sequence().wait(0.9).then([this] { BlkScrn->setActive(true); }).wait(0.55).then(...)
/// Waits in scaled time stop while the time scale is 0; a real-time wait of 0 resumes on the
/// next frame. A wait resumes on the first frame at which its time has fully passed.
class Sequence {
public:
    enum class Kind { Action, WaitScaled, WaitRealtime, WaitUntil };
    struct Step {
        Kind kind;
        double seconds = 0;
        std::function<void()> action;
        std::function<bool()> condition;
    };

    Sequence& then(std::function<void()> action) {
        steps_.push_back({Kind::Action, 0, std::move(action), {}});
        return *this;
    }
    Sequence& wait(double seconds) {
        steps_.push_back({Kind::WaitScaled, seconds, {}, {}});
        return *this;
    }
    Sequence& waitRealtime(double seconds) {
        steps_.push_back({Kind::WaitRealtime, seconds, {}, {}});
        return *this;
    }
    /// Resumes on the first frame (this one included) at which `condition` holds.
    Sequence& waitUntil(std::function<bool()> condition) {
        steps_.push_back({Kind::WaitUntil, 0, {}, std::move(condition)});
        return *this;
    }
    const std::vector<Step>& steps() const { return steps_; }
    /// The steps, taken from a sequence that is done with.
    std::vector<Step> takeSteps() && { return std::move(steps_); }

private:
    std::vector<Step> steps_;
};

} // namespace engine
