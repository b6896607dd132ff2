#pragma once
// Shows the bay again when the intro that circles it was hidden: while a car-parking intro runs
// it counts the seconds a full-screen ad (or the system) covered the game, and when the start
// button appears after a covered intro, a camera circles the bay until the player presses start
// or `seconds` have passed. The intro itself and its timings are untouched.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace aids {

class IntroReplay : public engine::Component {
public:
    /// The camera that circles the bay (inactive until a replay) and the caption shown with it.
    engine::Ref<engine::GameObject> camera, caption;
    /// A covered stretch at least this long, in seconds, earns the replay.
    double coveredEnough = 1;
    double seconds = 5;
    float radius = 16, height = 11;

    double coveredSeconds() const { return covered_; }
    bool replaying() const { return replayLeft_ > 0; }

    void update() override;
    void onApplicationPause(bool paused) override { paused_ = paused; }

private:
    void begin();
    void end();
    double covered_ = 0, replayLeft_ = 0;
    bool startSeen_ = false, paused_ = false;
};

} // namespace aids
