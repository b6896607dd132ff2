/*
 * Lists the scenes as index, name and builder, and gathers the zig-zag and gameplay prefab
 * registrations into one call.
 */
#include "scenes/Scenes.h"

namespace scenes {

std::vector<engine::SceneEntry> buildList() {
    return {
        {0, kBootScene, buildBootScene},
        {1, kMainMenuScene, buildMainMenuScene},
        {2, kGameplayScene, buildGameplayScene},
        {3, kZigZagScene, buildZigZagScene},
    };
}

void registerPrefabs(engine::Prefabs& prefabs) {
    registerZigZagPrefabs(prefabs);
    registerGameplayPrefabs(prefabs);
}

} // namespace scenes
