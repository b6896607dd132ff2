#include "gameplay/VehicleLink.h"

#include "platform/engine/Engine.h"
#include "platform/engine/render/Render.h"

namespace gameplay {

void startEngine(engine::GameObject*) {}
void killEngine(engine::GameObject*) {}
float currentSpeed(engine::GameObject*) {
    return 0;
}
void setTopSpeed(engine::GameObject*, float) {}
void setControlType(engine::Engine&, int) {}
void nextCameraMode(engine::GameObject*) {}

void setCameraView(engine::GameObject* vehicleCam, bool on) {
    if (!vehicleCam)
        return;
    for (auto* camera : vehicleCam->getComponentsInChildren<engine::Camera>(true))
        camera->setEnabled(on);
}

void letTrafficSpawn(engine::Engine&) {}

} // namespace gameplay
