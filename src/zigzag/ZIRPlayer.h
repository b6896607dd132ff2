#pragma once
// A zig-zag vehicle: drives forward on its own, turns smoothly towards the heading the controller
// sends on every tap, dies when a block tells it to, and stops on victory.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <string>
#include <vector>

class ZIRPlayer : public engine::Component {
public:
    /// World units per second of scaled time.
    float speed = 0.1f;
    /// Each frame the heading covers min(1, turnSpeed x frame time) of the remaining angle.
    float turnSpeed = 100;
    /// Prefab placed where the vehicle dies.
    std::string deathEffect;
    std::string animationVictory = "PlayerVictory";
    std::vector<std::string> soundTurn;
    std::string soundSourceTag = "GameController";

    engine::Ref<engine::GameObject> thisTransform;
    engine::Ref<engine::GameObject> gameController;
    engine::Ref<engine::GameObject> soundSource;
    /// Target heading in degrees about the vertical axis (0 faces +z, 90 faces +x).
    float turnDirection = 0;
    bool isVictorious = false;

    ZIRPlayer();

    void SetTurn(float direction);
    void Die(int deathType);
    void Victory();

    /// The signed turn from heading `current` to `target`, in (-180, 180]: the shorter way.
    static float turnDelta(float current, float target);

    void start() override;
    void update() override;

private:
    /// A turn is under way; its end is logged.
    bool turning_ = false;
};

/// Holds its object's world rotation at the value it had at start.
class ZIRLockRotation : public engine::Component {
public:
    engine::Ref<engine::GameObject> thisTransform;
    engine::Quat initialRotation;

    void start() override;
    void lateUpdate() override;
};
