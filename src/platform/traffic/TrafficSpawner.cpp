/*
 * Makes traffic on two countdowns, one for each kind. When one runs out, update calls spawn, which
 * gathers the free waypoints of that kind's paths, draws one of them and a prefab, creates the
 * object facing along the path and hands its agent the path and index. spawn does not look at the
 * switch, so a direct call works while it is off. It raises the manager's live count but does not
 * lower it, so the limit frees up only when removed traffic is counted off elsewhere.
 */
#include "platform/traffic/TrafficSpawner.h"

#include "platform/engine/Engine.h"
#include "platform/traffic/TrafficManager.h"
#include "platform/traffic/TrafficRoster.h"
#include "platform/traffic/WaypointPath.h"

namespace engine {

TrafficSpawner::TrafficSpawner() {
    operation("StartTraffic", [this] { canSpawn = true; });
    operation("StopTraffic", [this] { canSpawn = false; });
}

void TrafficSpawner::update() {
    // The countdowns stand still while the switch is off and go on from where they were.
    if (!canSpawn)
        return;
    double dt = engine().time().deltaTime();
    for (auto [kind, until] : {std::pair{TrafficKind::Vehicle, &untilVehicle_},
                               std::pair{TrafficKind::Pedestrian, &untilPedestrian_}}) {
        *until -= dt;
        // The wait starts over whether or not spawn succeeds, and a long frame makes at most one
        // of each kind.
        if (*until > 0)
            continue;
        *until = spawnInterval;
        spawn(kind);
    }
}

GameObject* TrafficSpawner::spawn(TrafficKind kind) {
    TrafficManager* manager = TrafficManager::of(engine());
    if (!manager) {
        // Logged once for each spawner; otherwise a scene without a manager would log at every
        // interval.
        if (!reportedNoManager_)
            engine().log().error("TrafficSpawner: no TrafficManager in the scene, no traffic made");
        reportedNoManager_ = true;
        return nullptr;
    }
    bool vehicle = kind == TrafficKind::Vehicle;
    const auto& prefabs = vehicle ? vehiclePrefabs : pedestrianPrefabs;
    const auto& paths = vehicle ? vehiclePaths : pedestrianPaths;
    if (prefabs.empty() || manager->liveCount(kind) >= (vehicle ? maxVehicles : maxPedestrians))
        return nullptr;

    // Free waypoints of every path of this kind.
    const GameObject* player = manager->player.get();
    std::vector<std::pair<WaypointPath*, int>> free;
    for (const auto& ref : paths) {
        WaypointPath* path = ref.get();
        if (!path)
            continue;
        for (int i = 0; i < static_cast<int>(path->points.size()); ++i) {
            Vec3 at = path->points[static_cast<std::size_t>(i)];
            if (path->next(i) < 0)
                continue; // the end of an open path leads nowhere
            if (player && Vec3::distance(player->transform().position(), at) <= playerDistance)
                continue;
            bool taken = false;
            // Agents of both kinds block a waypoint, so a pedestrian standing near keeps a vehicle
            // off it.
            for (const TrafficAgent* agent : TrafficRoster::of(engine()).agents())
                taken = taken || Vec3::distance(agent->transform().position(), at) < clearance;
            if (!taken)
                free.emplace_back(path, i);
        }
    }
    if (free.empty())
        return nullptr;
    Random& random = engine().random();
    // The draw is over waypoints, not paths: a path with six free ones has six entries, a path
    // with two has two.
    auto [path, index] = free[static_cast<std::size_t>(random.range(0, static_cast<int>(free.size())))];
    const std::string& prefab =
        prefabs[static_cast<std::size_t>(random.range(0, static_cast<int>(prefabs.size())))];
    GameObject* made = engine().instantiate(prefab, path->points[static_cast<std::size_t>(index)],
                                            Quat::lookRotation(path->directionFrom(index)));
    if (!made)
        return nullptr;
    TrafficAgent* agent = made->getComponent<TrafficAgent>();
    if (!agent)
        agent = vehicle ? static_cast<TrafficAgent*>(&made->addComponent<TrafficVehicle>())
                        : &made->addComponent<TrafficPedestrian>();
    // The path comes first, since placeAt is given only an index and that index belongs to this
    // path.
    agent->path = path->ref<WaypointPath>();
    agent->placeAt(index);
    // Counted only once the object exists, so a failed creation does not use up a place under the
    // limit.
    ++manager->liveCount(kind);
    return made;
}

} // namespace engine
