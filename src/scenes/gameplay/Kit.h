#pragma once
// Building blocks of the gameplay scene's data: solid and trigger boxes, markings, panels,
// labels and buttons. Sizes are metres in the world and reference pixels (1280 x 720) on the
// canvas.

#include "scenes/SceneKit.h"

#include <string>

namespace scenes::kit {

namespace colors {
inline constexpr Color grass{0.33f, 0.6f, 0.28f, 1}, asphalt{0.22f, 0.23f, 0.25f, 1},
    marking{0.95f, 0.95f, 0.9f, 1}, yellowLine{0.96f, 0.8f, 0.2f, 1}, water{0.2f, 0.45f, 0.85f, 1},
    drop{0.08f, 0.08f, 0.1f, 1}, concrete{0.62f, 0.62f, 0.6f, 1}, cone{1.0f, 0.45f, 0.1f, 1},
    panel{0.08f, 0.1f, 0.16f, 0.88f}, button{0.15f, 0.45f, 0.85f, 1}, good{0.2f, 0.75f, 0.3f, 1},
    bad{0.85f, 0.2f, 0.2f, 1}, highlight{1.0f, 0.85f, 0.1f, 0.6f};
}

/// A visible box of `size` (its object is scaled to it); `solid` adds a box collider.
GameObject& block(GameObject& parent, std::string name, Vec3 centre, Vec3 size, Color color, float yaw = 0,
                  bool solid = true);
/// A flat patch on the ground (road, grass, water) of `size` x-z, slightly above y = 0 by `lift`.
GameObject& patch(GameObject& parent, std::string name, Vec3 centre, Vec2 size, Color color, float yaw = 0,
                  float lift = 0.01f);
/// An invisible trigger box with a tag.
GameObject& trigger(GameObject& parent, std::string name, std::string tag, Vec3 centre, Vec3 size,
                    float yaw = 0);
/// Gives the object's mesh a picture (the window paints "asphalt", "grass", "water", ...),
/// repeated `tiles` times; the picture brings its own colours.
void texture(GameObject& object, const char* name, Vec2 tiles = {1, 1});

// --- Canvas --------------------------------------------------------------------------------
engine::Text& label(GameObject& parent, std::string name, std::string text, Vec2 anchor, Vec2 offset,
                    Vec2 size, float fontSize = 28);
/// A button with a caption that runs `operation` (with `arg`, if any) on `target`.
GameObject& button(GameObject& parent, std::string name, std::string caption, Vec2 anchor, Vec2 offset,
                   Vec2 size, GameObject& target, std::string operation, engine::CallArg arg = {},
                   Color color = colors::button);

} // namespace scenes::kit
