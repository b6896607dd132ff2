/*
 * Creates scene objects under a given parent and fits them with a mesh, collider, tag or text.
 * World pieces start from node and canvas pieces from widget or panel, and each builder returns
 * what it made so the caller can go on adding to it.
 */
#include "scenes/gameplay/Kit.h"

#include "platform/engine/physics/Physics.h"

namespace scenes::kit {

// Does nothing on an object without a mesh renderer, so call it after mesh, block or patch. White
// replaces the colour given there.
void texture(GameObject& object, const char* name, Vec2 tiles) {
    if (auto* r = object.getComponent<engine::MeshRenderer>()) {
        r->material.texture = name;
        r->material.textureScale = tiles;
        r->material.color = engine::Color::white();
    }
}

GameObject& block(GameObject& parent, std::string name, Vec3 centre, Vec3 size, Color color, float yaw,
                  bool solid) {
    GameObject& o = node(parent, std::move(name), centre, yaw);
    // Children inherit this scale, so their positions and sizes count in fractions of the box, not
    // metres.
    o.transform().setLocalScale(size);
    mesh(o, engine::MeshShape::Box, color);
    if (solid)
        o.addComponent<engine::BoxCollider>();
    return o;
}

GameObject& patch(GameObject& parent, std::string name, Vec3 centre, Vec2 size, Color color, float yaw,
                  float lift) {
    // The lift keeps overlapping patches at different heights; coplanar ones would flicker.
    GameObject& o = node(parent, std::move(name), {centre.x, centre.y + lift, centre.z}, yaw);
    o.transform().setLocalScale({size.x, 1, size.y});
    mesh(o, engine::MeshShape::Plane, color);
    return o;
}

GameObject& trigger(GameObject& parent, std::string name, std::string tag, Vec3 centre, Vec3 size,
                    float yaw) {
    GameObject& o = node(parent, std::move(name), centre, yaw);
    o.setTag(std::move(tag));
    auto& box = o.addComponent<engine::BoxCollider>();
    box.setTrigger(true);
    // The size goes to the collider and the object stays unscaled, so children can be placed in
    // metres.
    box.setSize(size);
    return o;
}

engine::Text& label(GameObject& parent, std::string name, std::string text, Vec2 anchor, Vec2 offset,
                    Vec2 size, float fontSize) {
    GameObject& o = widget(parent, std::move(name), anchor, offset, size);
    auto& t = o.addComponent<engine::Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    return t;
}

GameObject& button(GameObject& parent, std::string name, std::string caption, Vec2 anchor, Vec2 offset,
                   Vec2 size, GameObject& target, std::string operation, engine::CallArg arg, Color color) {
    GameObject& o = panel(parent, std::move(name), anchor, offset, size, color);
    o.addComponent<engine::Button>().onClick.push_back({target.ref(), std::move(operation), std::move(arg)});
    // The caption gets the button's full size, centred on it.
    label(o, "Caption", std::move(caption), {0.5f, 0.5f}, {}, size, 26);
    return o;
}

} // namespace scenes::kit
