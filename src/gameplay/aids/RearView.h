#pragma once
// While the player reverses, a small picture from a camera on the car's tail, looking back and
// down at the ground the car is backing onto and the guide lines on it, drawn over the top
// middle of the screen like a mirror, with a caption that says what it shows. The camera draws
// into an inset, so it costs a small part of the screen's pixels.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace aids {

class RearView : public engine::Component {
public:
    /// The camera object (with an inset viewport; inactive while the view is off) and the frame
    /// with its caption.
    engine::Ref<engine::GameObject> camera, frame;
    /// Above the ground, and degrees looking down from level.
    float height = 1.6f, pitch = 55;

    void lateUpdate() override;
};

} // namespace aids
