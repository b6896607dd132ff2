#pragma once
// Scrolls the main texture of its object's material sideways (water, conveyor, signs).

#include "platform/engine/Component.h"

class MovingTextures : public engine::Component {
public:
    /// Texture widths per second.
    float speed = 0;

    void update() override;
};
