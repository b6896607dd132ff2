#pragma once
// The player's vehicle rides the level's ramps: the physics is flat, so while the vehicle is over
// a ramp its transform is lifted to the ramp's height and pitched along its slope, and the
// driving camera follows. Its place and heading on the ground, all the physics and the rules
// read, are never changed.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <vector>

namespace gameplay {

class RampRide : public engine::Component {
public:
    struct Ramp {
        engine::Vec2 centre;
        float yaw;
        engine::Vec2 size;
    };
    std::vector<Ramp> ramps;

    void update() override;

private:
    bool lifted_ = false;
    float groundY_ = 0;
};

} // namespace gameplay
