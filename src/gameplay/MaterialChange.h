#pragma once
// Struck obstacles blink red for a while, then return to their own material.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/render/Render.h"

class MaterialChange : public engine::Component {
public:
    /// The last obstacle created; set on creation.
    static engine::Ref<MaterialChange>& Instance(engine::Engine& engine);

    /// The obstacle's renderer and its own material, taken on creation.
    engine::Ref<engine::MeshRenderer> rend;
    engine::Material normMat;

    void awake() override;
    void onCollisionEnter(const engine::Collision& collision) override;
};
