/*
 * Sets the opacity of this object's mesh from a sine of the clock.
 */
#include "gameplay/aids/GlowPulse.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/Render.h"

#include <cmath>

namespace aids {

void GlowPulse::update() {
    auto* mesh = gameObject().getComponent<engine::MeshRenderer>();
    if (!mesh)
        return;
    const double phase = engine().time().unscaledTime() * rate * 2 * 3.14159265358979;
    // The sine is mapped to 0..1, so the defaults start from 0.475 at phase 0.
    mesh->material.color.a = low + (high - low) * static_cast<float>(0.5 + 0.5 * std::sin(phase));
}

} // namespace aids
