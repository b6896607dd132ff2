#pragma once
// Building blocks that every scene's data uses: placed objects, shaped meshes and the basic
// canvas widgets. Sizes are metres in the world and reference pixels on a canvas.

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/render/Render.h"
#include "platform/engine/ui/Widgets.h"

#include <string>

namespace scenes::kit {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

/// The object at `path` below `parent` (or the scene's root); a builder that asks for one that is
/// not there is wrong, so it throws `std::logic_error` naming the path and where it looked.
GameObject& require(const GameObject& parent, std::string_view path);
GameObject& require(const engine::Scene& scene, std::string_view path);

/// An empty object at a local position and heading (degrees about up).
GameObject& node(GameObject& parent, std::string name, Vec3 position = {}, float yaw = 0);
/// The mesh of an object, shaped and coloured.
engine::MeshRenderer& mesh(GameObject& object, engine::MeshShape shape, Color color, bool emissive = false);
/// A child showing a mesh of `shape`, placed at `position` and scaled to `scale`.
GameObject& shaped(GameObject& parent, std::string name, engine::MeshShape shape, Vec3 position, Vec3 scale,
                   Color color);

/// A widget anchored at `anchor` (fractions of the parent), moved by `offset`, of `size`.
GameObject& widget(GameObject& parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size);
/// A filled panel stretched over the whole parent.
GameObject& cover(GameObject& parent, std::string name, Color color);
/// A filled panel anchored like a widget.
GameObject& panel(GameObject& parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size, Color color);

} // namespace scenes::kit
