#pragma once
// Drives its object along an EditorPath, looping for ever.

#include "gameplay/EditorPath.h"
#include "platform/engine/Component.h"

class MovePathScript : public engine::Component {
public:
    engine::Ref<EditorPath> PathFollow;
    /// The waypoint being approached.
    int currentWayPointID = 0;
    /// Units per second.
    float speed = 0;
    /// A waypoint counts as reached within this distance.
    float reachDisance = 1;
    /// How fast the heading turns towards the waypoint.
    float rotationSpeed = 5;

    void update() override;
};
