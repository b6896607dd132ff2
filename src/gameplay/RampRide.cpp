/*
 * Each frame the first ramp under the active vehicle sets its height and pitch, measured from a
 * remembered ground height.
 */
#include "gameplay/RampRide.h"

#include "gameplay/CarSelection.h"
#include "levels/Ramp.h"
#include "platform/engine/GameObject.h"

#include <cmath>

namespace gameplay {

void RampRide::update() {
    engine::GameObject* car = CarSelection::activePlayer(engine());
    if (!car)
        return;
    engine::Transform& t = car->transform();
    const engine::Vec3 at = t.position();
    std::optional<levels::RampPoint> on;
    float rampYaw = 0;
    for (const Ramp& r : ramps)
        if ((on = levels::onRamp(r.centre, r.yaw, r.size, {at.x, at.z}))) {
            rampYaw = r.yaw;
            break;
        }
    if (!on && !lifted_)
        return;
    // Taken only on the frame the vehicle enters a ramp; reading it again while lifted would add
    // the ramp's height anew each frame.
    if (on && !lifted_)
        groundY_ = at.y;
    // The first frame off a ramp still runs on, setting the vehicle back at groundY_ with no
    // pitch.
    lifted_ = on.has_value();
    const engine::Vec3 f = t.forward();
    const float heading = std::atan2(f.x, f.z) * engine::kRadToDeg;
    // Nose up where the car points up the slope, down where it points down.
    const float pitch =
        on ? std::atan(on->gradient * std::cos((heading - rampYaw) * engine::kDegToRad)) * engine::kRadToDeg
           : 0;
    t.setPosition({at.x, groundY_ + (on ? on->height : 0), at.z});
    t.setRotation(engine::Quat::axisAngle(engine::Vec3::up(), heading) *
                  engine::Quat::axisAngle({1, 0, 0}, -pitch));
}

} // namespace gameplay
