/*
 * Puts scene objects together in small steps: each is created under its parent, given its
 * components and returned by reference for the caller to extend. The builders rest on one another,
 * shaped on node and mesh, panel on widget, so a change to a lower one reaches the others. The
 * require lookups return a reference too, and so throw when nothing is found.
 */
#include "scenes/SceneKit.h"

#include <stdexcept>

namespace scenes::kit {

GameObject& require(const GameObject& parent, std::string_view path) {
    if (GameObject* o = parent.find(path))
        return *o;
    throw std::logic_error("Scene builder: no \"" + std::string(path) + "\" under \"" + parent.path() +
                           "\" in " + parent.scene().name());
}

GameObject& require(const engine::Scene& scene, std::string_view path) {
    if (GameObject* o = scene.find(path))
        return *o;
    throw std::logic_error("Scene builder: no \"" + std::string(path) + "\" in " + scene.name());
}

GameObject& node(GameObject& parent, std::string name, Vec3 position, float yaw) {
    GameObject& o = parent.createChild(std::move(name));
    o.transform().setLocalPosition(position);
    o.transform().setLocalEulerAngles({0, yaw, 0});
    return o;
}

engine::MeshRenderer& mesh(GameObject& object, engine::MeshShape shape, Color color, bool emissive) {
    auto& r = object.addComponent<engine::MeshRenderer>();
    r.shape = shape;
    r.material.color = color;
    r.material.emissive = emissive;
    return r;
}

GameObject& shaped(GameObject& parent, std::string name, engine::MeshShape shape, Vec3 position, Vec3 scale,
                   Color color) {
    GameObject& o = node(parent, std::move(name), position);
    o.transform().setLocalScale(scale);
    mesh(o, shape, color);
    return o;
}

GameObject& widget(GameObject& parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size) {
    GameObject& o = parent.createChild(std::move(name));
    auto& rect = o.addComponent<engine::UiRect>();
    // Equal anchors pin the widget to one point of its parent, so size is its full extent.
    rect.anchorMin = rect.anchorMax = anchor;
    rect.offset = offset;
    rect.size = size;
    return o;
}

GameObject& cover(GameObject& parent, std::string name, Color color) {
    GameObject& o = parent.createChild(std::move(name));
    auto& rect = o.addComponent<engine::UiRect>();
    // Anchors at opposite corners make the rect follow its parent; size is then added to that
    // span, and 0 means an exact fit.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.size = {0, 0};
    o.addComponent<engine::Image>().color = color;
    return o;
}

GameObject& panel(GameObject& parent, std::string name, Vec2 anchor, Vec2 offset, Vec2 size, Color color) {
    GameObject& o = widget(parent, std::move(name), anchor, offset, size);
    o.addComponent<engine::Image>().color = color;
    return o;
}

} // namespace scenes::kit
