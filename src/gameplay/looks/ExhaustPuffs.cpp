/*
 * Animates a fixed set of spheres as a looping stream of exhaust. awake creates them, and update
 * derives position, size and opacity from one shared age, so no puff has state of its own and none
 * is created or destroyed later.
 */
#include "gameplay/looks/ExhaustPuffs.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/Render.h"

#include <cmath>
#include <string>

namespace looks {

void ExhaustPuffs::awake() {
    for (int i = 0; i < kPuffs; ++i) {
        engine::GameObject& puff = gameObject().createChild("Puff" + std::to_string(i));
        auto& mesh = puff.addComponent<engine::MeshRenderer>();
        mesh.shape = engine::MeshShape::Sphere;
        mesh.material.color = {0.75f, 0.75f, 0.78f, 0.5f};
    }
}

void ExhaustPuffs::update() {
    age_ += engine().time().deltaTime();
    int i = 0;
    for (auto& child : gameObject().children()) {
        // Each puff is its share of a life behind the one before it.
        const double t = std::fmod(age_ / life + static_cast<double>(i++) / kPuffs, 1.0);
        // Runs from 0 at the pipe to just under 1, then starts over. With a life of 0.9 s and an
        // age of 0.45 s, puff 0 is halfway while puff 3 is just starting.
        const float f = static_cast<float>(t);
        child->transform().setLocalPosition({0.05f * std::sin(f * 9), 0.35f * f, -0.9f * f});
        const float size = 0.12f + 0.3f * f;
        child->transform().setLocalScale({size, size, size});
        // Opacity falls to almost nothing by the end of a life, which hides the jump back to the
        // pipe.
        if (auto* mesh = child->getComponent<engine::MeshRenderer>())
            mesh->material.color.a = 0.55f * (1 - f);
    }
}

} // namespace looks
