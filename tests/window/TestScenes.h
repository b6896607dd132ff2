#pragma once
// Small scenes of our own for the window tests: a start panel, a garage with a banner, and a
// portrait road scene, joined by buttons.

#include "platform/engine/Engine.h"

#include <string>

namespace testing_support {

/// Colours the tests look for.
inline constexpr engine::Color kStartPanel{0.1f, 0.2f, 0.45f, 1};
inline constexpr engine::Color kPlayButton{0.95f, 0.55f, 0.1f, 1};
inline constexpr engine::Color kGaragePanel{0.15f, 0.5f, 0.3f, 1};
inline constexpr engine::Color kGoButton{0.8f, 0.15f, 0.2f, 1};

/// Build list: 0 "Start" (panel with a PLAY button at the centre, 320 x 110 reference pixels),
/// 1 "Garage" (a top banner; a GO button at (0.75, 0.3) that turns to portrait and loads 2),
/// 2 "Road" (a lit road with a car, portrait; a HOME button at (0.5, 0.08) that turns back to
/// landscape and loads 0).
void installTestScenes(engine::Engine& engine);

/// A mesh of `shape` in `s`, placed and scaled, in `color` and optionally a tiled texture.
void mesh(engine::Scene& s, const std::string& name, engine::MeshShape shape, engine::Vec3 position,
          engine::Vec3 scale, engine::Color color, const std::string& texture = "",
          engine::Vec2 tiles = {1, 1});

} // namespace testing_support
