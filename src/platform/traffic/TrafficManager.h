#pragma once
// The traffic of a scene: the player's object and the counts of live traffic.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/traffic/TrafficAgent.h"

namespace engine {

class GameObject;

/// One per scene. The spawner raises the counts for what it creates; whoever removes traffic
/// lowers them (the kit at the end of an open path, the game's clean-up of far traffic).
class TrafficManager : public Component {
public:
    /// Traffic keeps its distance from it, and the game measures from it.
    Ref<GameObject> player;
    int liveVehicles = 0;
    int livePedestrians = 0;

    /// The enabled manager of the engine, or nullptr.
    static TrafficManager* of(Engine& engine);
    int& liveCount(TrafficKind kind) { return kind == TrafficKind::Vehicle ? liveVehicles : livePedestrians; }

    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
