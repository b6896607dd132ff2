#include "gameplay/ObjectRotation.h"

#include "platform/engine/Engine.h"

engine::Ref<ObjectRotation>& ObjectRotation::Instance(engine::Engine& engine) {
    return engine.instanceOf<ObjectRotation>();
}

void ObjectRotation::update() {
    const float step = speed * static_cast<float>(engine().time().deltaTime());
    // One axis after the other, each about the axes the previous turn left.
    if (x)
        transform().rotate({step, 0, 0});
    if (y)
        transform().rotate({0, step, 0});
    if (z)
        transform().rotate({0, 0, step});
}
