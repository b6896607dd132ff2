#pragma once
// Animation players with named clips of known length: played, stopped and sampled.

#include "platform/engine/Binding.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A pose of the animated object at a time of the clip; unset parts are left alone.
struct Keyframe {
    double time = 0;
    std::optional<Vec3> localPosition;
    std::optional<Vec3> localEulerAngles;
    std::optional<Vec3> localScale;
};

struct AnimationClip {
    std::string name;
    double length = 1;
    bool loop = false;
    /// Poses interpolated linearly in time; empty for a clip that only marks time.
    std::vector<Keyframe> keys;
    /// Run when the clip plays to its end (not when stopped).
    std::vector<Binding> onEnd;
};

class Animation : public Component {
public:
    std::vector<AnimationClip> clips;
    /// Played when the component is enabled, if set.
    std::string playOnEnable;
    /// Runs on unscaled time, so it keeps moving while the game is frozen.
    bool unscaledTime = false;

    /// Starts the clip from its beginning; false for an unknown clip.
    bool play(std::string_view clip);
    void stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool isPlaying(std::string_view clip) const { return playing_ && playing_->name == clip; }
    /// The clip playing, or last played; "" before any.
    const std::string& currentClip() const { return current_; }
    double time() const { return time_; }
    const AnimationClip* clip(std::string_view name) const;
    /// Applies the clip's pose at `time` without playing it.
    void sample(std::string_view clip, double time);

    void onEnable() override;
    void update() override;

private:
    void apply(const AnimationClip& clip, double time);

    const AnimationClip* playing_ = nullptr;
    std::string current_;
    double time_ = 0;
};

} // namespace engine
