#pragma once
// Activates the vehicle the player chose in the garage.

#include "gameplay/SceneRefs.h"
#include "platform/engine/Component.h"

class CarSelection : public engine::Component {
public:
    static engine::Ref<CarSelection>& Instance(engine::Engine& engine);

    gameplay::ObjectRef Car1, Car2, Car3, Car4, Car5;
    /// The vehicle of this run.
    gameplay::ObjectRef ActivePlayer;

    /// Must run before the gameplay controller's start and the level set-up.
    void awake() override;

    /// The vehicle of this run, or nullptr when no live selection holds one.
    static engine::GameObject* activePlayer(engine::Engine& engine) {
        CarSelection* selection = Instance(engine).get();
        return selection ? selection->ActivePlayer.get() : nullptr;
    }
};
