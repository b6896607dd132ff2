#pragma once
// Plays a gameplay level as a player would: presses start and the seat-belt button, then drives
// the level's planned route (its "Route" waypoints) with the keyboard controls to the finish,
// stopping for a red light where the route says so, and reversing along its reverse legs.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <vector>

namespace app {

class Autopilot : public engine::Component {
public:
    /// Ends the run (quit) once the level is complete or failed, as the autoplay tour does.
    bool quitWhenDone = false;

    void update() override;
    void onDisable() override { release(); }

private:
    struct Waypoint {
        engine::Vec3 at;
        float kmh;
    };
    enum class Phase { Start, Drive, Done };

    bool loadRoute();
    void drive(engine::GameObject& car);
    /// The point the car steers at: `lookAhead` metres further along the route.
    engine::Vec3 aim(engine::Vec3 from, float lookAhead) const;
    /// Waypoint i is where the route changes between forward and reverse.
    bool turnsBack(std::size_t i) const;
    void release();
    void finish(const char* outcome);

    Phase phase_ = Phase::Start;
    std::vector<Waypoint> route_;
    std::size_t next_ = 0;
    bool waitingForGreen_ = false;
};

} // namespace app
