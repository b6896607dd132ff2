/*
 * Derives the offset from total running time, not accumulated steps, so frame rate doesn't change
 * the scroll speed.
 */
#include "gameplay/MovingTextures.h"

#include "platform/engine/Engine.h"
#include "platform/engine/render/Render.h"

void MovingTextures::update() {
    if (auto* renderer = gameObject().getComponent<engine::MeshRenderer>())
        renderer->material.textureOffset = {static_cast<float>(engine().time().time()) * speed, 0};
}
