#pragma once
// A parking view straight from above, the car's nose to the top of the screen, that the player
// switches on and off with a HUD button; it costs no ad. The button shows only while driving
// and while the aid is on.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace aids {

class TopCamera : public engine::Component {
public:
    TopCamera();
    /// The camera object (inactive while the view is off) and the HUD button.
    engine::Ref<engine::GameObject> camera, button;
    float height = 16, lead = 2.5f;

    bool showing() const { return on_; }
    void lateUpdate() override;

private:
    bool on_ = false;
};

} // namespace aids
