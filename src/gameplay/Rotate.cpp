/*
 * Each frame either the mouse or the touch path eases the shared turn x towards a target, and
 * update then orbits this object about the vehicle by x degrees. Because both paths ease the same
 * x, a released drag fades into the slow idle drift instead of stopping dead.
 */
#include "gameplay/Rotate.h"

#include "gameplay/RotateAround.h"
#include "platform/engine/Engine.h"
#include "platform/engine/render/Render.h"

#include <algorithm>

namespace {
float ease(float a, float b, float t) {
    return a + (b - a) * engine::clamp01(t);
}
float clampDrag(float v) {
    // At the default speed of 5, a drag of 8 is cut to 2, so the target turn is at most 10
    // degrees.
    return std::clamp(v, -2.0f, 2.0f);
}
} // namespace

void Rotate::update() {
    const float dt = static_cast<float>(engine().time().deltaTime());
    if (checkbutton)
        mouse(dt);
    else
        touch(dt);
    if (vehicleRoot)
        gameplay::rotateAroundUp(transform(), vehicleRoot->transform().position(), x);
}

void Rotate::mouse(float dt) {
    engine::Camera* camera = engine::Camera::main(engine());
    const bool held = engine().input().getMouseButton(0);
    const float target =
        held ? cameraRotateSpeed * clampDrag(engine().input().getAxis("Mouse X")) : cameraRotateSpeed * 0.01f;
    // dt * 5 is the share of the gap closed this frame: a tenth at 0.02 s. ease caps the share at
    // 1, so a long frame lands on the target and not beyond it.
    x = ease(x, target, dt * 5);
    if (camera)
        camera->fieldOfView = held ? 40.0f : 60.0f;
}

void Rotate::touch(float dt) {
    engine::Camera* camera = engine::Camera::main(engine());
    engine::Input& input = engine().input();
    if (input.touchCount() == 1) {
        engine::Touch touch = input.getTouch(0);
        if (touch.phase != engine::TouchPhase::Moved)
            return; // a finger that rests keeps the camera where it is
        x = ease(x, cameraRotateSpeed * clampDrag(touch.deltaPosition.x), dt * 3);
        if (camera)
            camera->fieldOfView = ease(std::clamp(camera->fieldOfView, 40.0f, 60.0f), 60.0f, dt);
        return;
    }
    x = ease(x, cameraRotateSpeed * 0.02f, dt * 3);
    if (camera)
        camera->fieldOfView = ease(camera->fieldOfView, 60.0f, dt);
}
