#pragma once
// An ordered list of waypoint markers that props follow.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

#include <vector>

class EditorPath : public engine::Component {
public:
    /// The waypoints, in order; fixed while the game runs.
    std::vector<engine::Ref<engine::GameObject>> path_objs;
    /// Colour of the path in the editing view.
    engine::Color rayColor = engine::Color::red();

    /// What the editing tool does: every object below this one, in hierarchy order, becomes a
    /// waypoint (the path object itself excluded).
    void collectWaypoints();
};
