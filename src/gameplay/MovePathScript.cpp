/*
 * Each frame moves the object a step towards the current waypoint, turns it gradually that way,
 * and picks the next waypoint once close enough.
 */
#include "gameplay/MovePathScript.h"

#include "platform/engine/Engine.h"

void MovePathScript::update() {
    if (!PathFollow || PathFollow->path_objs.empty())
        return;
    auto& points = PathFollow->path_objs;
    if (currentWayPointID < 0 || static_cast<std::size_t>(currentWayPointID) >= points.size())
        currentWayPointID = 0;
    engine::GameObject* waypoint = points[static_cast<std::size_t>(currentWayPointID)].get();
    if (!waypoint)
        return;
    const float dt = static_cast<float>(engine().time().deltaTime());
    engine::Transform& t = transform();
    const engine::Vec3 target = waypoint->transform().position();
    const float distance = engine::Vec3::distance(t.position(), target);

    const float step = speed * dt;
    // Landing on the target when the step covers the gap prevents overshoot and a division by zero
    // distance. With a step of 0.2 and a gap of 5, it moves 0.04 of the way.
    t.setPosition(distance <= step ? target : t.position() + (target - t.position()) * (step / distance));
    // On the waypoint there is no direction to face, so the rotation is kept.
    if (engine::Vec3 look = target - t.position(); look.length() > 1e-6f)
        t.setRotation(engine::Quat::slerp(t.rotation(), engine::Quat::lookRotation(look),
                                          engine::clamp01(dt * rotationSpeed)));

    if (distance <= reachDisance && ++currentWayPointID >= static_cast<int>(points.size()))
        currentWayPointID = 0;
}
