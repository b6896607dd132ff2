#pragma once
// Orbits the camera around a vehicle on show under the player's drag, drifting when left alone.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

class Rotate : public engine::Component {
public:
    engine::Ref<engine::GameObject> vehicleRoot;
    float cameraRotateSpeed = 5;
    /// The current turn, degrees per frame.
    float x = 0;
    /// true: mouse control; false: touch control.
    bool checkbutton = false;

    void update() override;

private:
    void mouse(float dt);
    void touch(float dt);
};
