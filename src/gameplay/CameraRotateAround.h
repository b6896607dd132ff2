#pragma once
// Turns a camera around a target at a constant rate, while switched on.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

class CameraRotateAround : public engine::Component {
public:
    /// The last one created.
    static engine::Ref<CameraRotateAround>& instance(engine::Engine& engine);

    engine::Ref<engine::GameObject> RotateCamera;
    engine::Ref<engine::GameObject> Player;
    bool CheckForRotate = false;
    /// Degrees per second.
    float speed = 40;

    void awake() override { instance(engine()) = ref<CameraRotateAround>(); }
    void update() override;
};
