#pragma once
// The game's scenes in build order, and the prefabs they instantiate.

#include "platform/engine/Prefabs.h"
#include "platform/engine/SceneManager.h"

#include <vector>

namespace scenes {

inline constexpr const char* kBootScene = "Boot";
inline constexpr const char* kMainMenuScene = "MainMenu";
inline constexpr const char* kGameplayScene = "Gameplay";
inline constexpr const char* kZigZagScene = "ZigZag";

/// 0 boot, 1 "MainMenu", 2 gameplay, 3 zig-zag.
std::vector<engine::SceneEntry> buildList();
/// Every prefab of every scene.
void registerPrefabs(engine::Prefabs& prefabs);

// One builder per scene, each in its own file.
void buildBootScene(engine::Scene& scene);
void buildMainMenuScene(engine::Scene& scene);
void buildGameplayScene(engine::Scene& scene);
void buildZigZagScene(engine::Scene& scene);
void registerZigZagPrefabs(engine::Prefabs& prefabs);
void registerGameplayPrefabs(engine::Prefabs& prefabs);

} // namespace scenes
