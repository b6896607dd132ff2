#pragma once
// Activates the vehicle the player chose in the garage.

#include "gameplay/SceneRefs.h"
#include "platform/engine/Component.h"

#include <vector>

class CarSelection : public engine::Component {
public:
    static engine::Ref<CarSelection>& Instance(engine::Engine& engine);

    gameplay::ObjectRef Car1, Car2, Car3, Car4, Car5;
    /// A vehicle the level hands the player for this run instead of their own (a harbour's
    /// van), or empty.
    gameplay::ObjectRef LevelVehicle;
    /// The vehicle of this run.
    gameplay::ObjectRef ActivePlayer;

    /// Every vehicle built for the scene: the five, then the level's own if it has one.
    std::vector<engine::GameObject*> vehicles() const;

    /// Must run before the gameplay controller's start and the level set-up.
    void awake() override;

    /// The vehicle of this run, or nullptr when no live selection holds one.
    static engine::GameObject* activePlayer(engine::Engine& engine) {
        CarSelection* selection = Instance(engine).get();
        return selection ? selection->ActivePlayer.get() : nullptr;
    }
};
