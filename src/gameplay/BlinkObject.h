#pragma once
// A struck item blinks between its own material and a blink material for 1.5 s.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/render/Render.h"

class BlinkObject : public engine::Component {
public:
    BlinkObject();

    /// Shown on the "on" beats.
    engine::Material blinkMat;
    /// The item blinking now, its material when the blink began, and whether blinkMat shows.
    engine::Ref<engine::MeshRenderer> blinkObj;
    engine::Material normMat;
    bool blinkTogle = false;

    void onCollisionEnter(const engine::Collision& collision) override;

private:
    void toggle();
    double blinkEnds_ = 0;
};
