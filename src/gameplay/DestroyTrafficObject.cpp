/*
 * Checks each frame whether its root can go: farther than clearDistance from the traffic manager's
 * player and not visible. Without a player or root nothing is removed.
 */
#include "gameplay/DestroyTrafficObject.h"

#include "core/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/traffic/TrafficManager.h"

DestroyTrafficObject::DestroyTrafficObject() {
    operation("UpdateWeather", [this] { UpdateWeather(); });
}

void DestroyTrafficObject::UpdateWeather() {
    weatherindex = engine().prefs().getInt(keys::Weather, 0);
    if (Headlight)
        Headlight->setActive(weatherindex == 5);
}

void DestroyTrafficObject::update() {
    engine::TrafficManager* manager = engine::TrafficManager::of(engine());
    engine::GameObject* player = manager ? manager->player.get() : nullptr;
    // The destroyRequested test keeps a root from being counted off twice while its removal is
    // pending.
    if (!player || !myRoot || myRoot->destroyRequested())
        return;
    if (engine::Vec3::distance(transform().position(), player->transform().position()) <= clearDistance)
        return;
    if (myBody && myBody->isVisible())
        return;
    engine().destroy(*myRoot);
    if (human)
        --manager->livePedestrians;
    if (vehicle)
        --manager->liveVehicles;
}
