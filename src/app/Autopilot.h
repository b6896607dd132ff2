#pragma once
// Plays a gameplay level as a player would: presses start and the seat-belt button, then drives
// the level's planned route (its "Route" waypoints) with the keyboard controls to the finish,
// stopping for a red light where the route says so, and reversing along its reverse legs.

#include "app/RouteDriver.h"
#include "platform/engine/Component.h"

namespace app {

class Autopilot : public engine::Component {
public:
    /// Ends the run (quit) once the level is complete or failed, as the autoplay tour does.
    bool quitWhenDone = false;

    void update() override;
    void onDisable() override { release(); }

private:
    enum class Phase { Start, Drive, Done };

    bool loadRoute();
    void drive(engine::GameObject& car);
    void release();
    void finish(const char* outcome);

    Phase phase_ = Phase::Start;
    RouteDriver driver_;
};

} // namespace app
