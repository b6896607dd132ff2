/*
 * Enters the manager in the engine's roster while it is enabled, which is where the static lookup
 * finds it.
 */
#include "platform/traffic/TrafficManager.h"

#include "platform/engine/Engine.h"
#include "platform/traffic/TrafficRoster.h"

namespace engine {

TrafficManager* TrafficManager::of(Engine& engine) {
    return TrafficRoster::of(engine).manager();
}

void TrafficManager::onEnable() {
    TrafficRoster::of(engine()).add(*this);
}

void TrafficManager::onDisable() {
    TrafficRoster::of(engine()).remove(*this);
}

} // namespace engine
