#pragma once
// Points the player to the bay: while the driving camera shows the run and the finish is off
// screen, an arrow at the screen's edge points to it, with the distance in words beside it.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Widgets.h"

namespace aids {

class BayGuide : public engine::Component {
public:
    /// The edge arrow (a widget of the canvas-sized object this sits on) and its caption.
    engine::Ref<engine::GameObject> arrow;
    engine::Ref<engine::Text> caption;
    /// Another driving view the arrow shows in (the view from above).
    engine::Ref<engine::GameObject> alsoFrom;

    /// The finish volume of the level being played (active, tagged "finish"), or nullptr.
    engine::GameObject* target();

    void lateUpdate() override;

private:
    engine::Ref<engine::GameObject> target_;
    int framesToSearch_ = 0;
};

/// Where an edge arrow goes for a point at `viewport` (Camera::viewportPoint): nothing while it
/// is on screen, else a spot on the edge band (fractions of the screen) towards it and the
/// arrow's character.
struct EdgeSpot {
    bool offScreen = false;
    engine::Vec2 at;
    const char* glyph = "";
};
EdgeSpot edgeSpot(engine::Vec3 viewport);

} // namespace aids
