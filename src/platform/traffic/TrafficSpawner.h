#pragma once
// Creates traffic on paths while its switch lets it.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/traffic/TrafficAgent.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;
class WaypointPath;

/// While `canSpawn` is set it creates a vehicle and a pedestrian every `spawnInterval` seconds
/// (the first at once), each from a random prefab of its kind onto a random free waypoint of a
/// random path of its kind, up to the manager's live counts `maxVehicles` and `maxPedestrians`.
/// A waypoint is free when no traffic is within `clearance` of it and the player is further
/// than `playerDistance`. A prefab without a traffic agent gets one of its kind.
class TrafficSpawner : public Component {
public:
    /// The switch that lets it create traffic.
    bool canSpawn = false;
    std::vector<Ref<WaypointPath>> vehiclePaths, pedestrianPaths;
    std::vector<std::string> vehiclePrefabs, pedestrianPrefabs;
    int maxVehicles = 10, maxPedestrians = 10;
    float spawnInterval = 1;
    float clearance = 8;
    float playerDistance = 15;

    /// Operations "StartTraffic" and "StopTraffic" set the switch for scene bindings.
    TrafficSpawner();
    /// Creates one of `kind` now when it can; the new object or nullptr.
    GameObject* spawn(TrafficKind kind);

    void update() override;

private:
    double untilVehicle_ = 0, untilPedestrian_ = 0;
    bool reportedNoManager_ = false;
};

} // namespace engine
