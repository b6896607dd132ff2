/*
 * Each frame, shows or hides the rear picture and its frame, and while shown sets the camera at
 * the car's tail, facing backwards. The camera is placed in world space from the car's pose, so it
 * follows the heading but not the car's tilt.
 */
#include "gameplay/aids/RearView.h"

#include "gameplay/aids/PlayerAids.h"
#include "platform/engine/Engine.h"
#include "platform/engine/physics/Physics.h"

#include <cmath>

namespace aids {

void RearView::lateUpdate() {
    const ReversingCar reversing = reversingWith(engine(), Aid::RearView);
    const bool show = static_cast<bool>(reversing);
    if (frame)
        frame->setActive(show);
    if (!camera)
        return;
    camera->setActive(show);
    if (!show)
        return;
    const engine::Transform& t = reversing.car->transform();
    const engine::BoxCollider& box = *reversing.box;
    // The rear face of the box, taken from its own centre, plus 5 cm so the camera stands clear of
    // it.
    const engine::Vec3 tail = t.transformPoint({0, 0, box.center().z - box.size().z * 0.5f - 0.05f});
    const engine::Vec3 ahead = t.forward();
    const float yaw = std::atan2(ahead.x, ahead.z) * engine::kRadToDeg;
    camera->transform().setPosition({tail.x, t.position().y + height, tail.z});
    camera->transform().setRotation(engine::Quat::euler(pitch, yaw + 180, 0));
}

} // namespace aids
