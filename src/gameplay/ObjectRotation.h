#pragma once
// Spins its object about the chosen local axes.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class ObjectRotation : public engine::Component {
public:
    /// The last one created.
    static engine::Ref<ObjectRotation>& Instance(engine::Engine& engine);

    /// Degrees per second.
    float speed = 0;
    bool x = false, y = false, z = false;

    void awake() override { Instance(engine()) = ref<ObjectRotation>(); }
    void update() override;
};
