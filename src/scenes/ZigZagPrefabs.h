#pragma once
// The zig-zag scene's templates, as builders shared by the scene, its prefabs, tests and the
// benchmark: road pieces with death edges, pick-ups, ground details, effects.

#include "platform/engine/GameObject.h"

namespace scenes::zigzag {

inline constexpr const char* kRoadStraight = "RoadStraight";
inline constexpr const char* kRoadTurn = "RoadTurn";
inline constexpr const char* kCoin = "Coin";
inline constexpr const char* kGem = "Gem";
inline constexpr int kCoinPoints = 10;
inline constexpr int kGemPoints = 25;
/// Edge length of a road piece.
inline constexpr int kRoadSize = 2;

/// A straight piece facing +z: open on its left and right edges.
void buildRoadStraight(engine::GameObject& root);
/// A corner entered from -z and left towards +x: open on its far (+z) and left (-x) edges.
void buildRoadTurn(engine::GameObject& root);

} // namespace scenes::zigzag
