/*
 * Each frame turns RotateCamera about Player's position by speed times the frame's time, so 40
 * covers 20 degrees in half a second.
 */
#include "gameplay/CameraRotateAround.h"

#include "gameplay/RotateAround.h"
#include "platform/engine/Engine.h"

engine::Ref<CameraRotateAround>& CameraRotateAround::instance(engine::Engine& engine) {
    return engine.instanceOf<CameraRotateAround>();
}

void CameraRotateAround::update() {
    if (!CheckForRotate || !RotateCamera || !Player)
        return;
    gameplay::rotateAroundUp(RotateCamera->transform(), Player->transform().position(),
                             speed * static_cast<float>(engine().time().deltaTime()));
}
