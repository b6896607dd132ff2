#pragma once
// Scene objects: name, tag, activation, placement, ordered children and components.

#include "platform/engine/CallArg.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class GameObject;
class Scene;

/// Told when a watched object may have changed: its world placement (it, a parent or its
/// parent changed) at the first change after its world version was last read, or its
/// components. Whoever watches reads the version again once told, or hears of no later change.
class ObjectWatcher {
public:
    virtual void objectChanged(GameObject& object) = 0;

protected:
    ~ObjectWatcher() = default;
};

/// An object of a scene. It owns its components and its ordered children (addressed by index
/// as "child N"). It is active in the hierarchy when it and every ancestor are active.
class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    /// Plain text, compared exactly.
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    /// Switches the object; hooks of the objects whose hierarchy state changes run at once,
    /// and their sequences stop when they go inactive.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    /// Child by position, or nullptr when there is none.
    GameObject* child(std::size_t index) const;
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    /// Creates a new, active child at the end of the children.
    GameObject& createChild(std::string name);
    /// Moves this object under `parent` (nullptr: a root of its scene), keeping its world
    /// placement.
    void setParent(GameObject* parent);
    /// A descendant by a path of names separated by '/', e.g. "Base/Score".
    GameObject* find(std::string_view path) const;
    /// Names from the scene root, separated by '/'.
    std::string path() const;

    /// Adds a component; when the object is already live and active its awake and onEnable
    /// run before this returns.
    template <class T, class... A> T& addComponent(A&&... args);
    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    /// This object first, then its descendants depth first.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    /// Changes whenever a component is added or removed, so a cache of a component lookup can
    /// tell that it still holds.
    std::uint64_t componentsVersion() const { return componentsVersion_; }

    /// One watcher an object (the physics world, for its static colliders), or nullptr.
    ObjectWatcher* watcher() const { return watcher_; }
    void setWatcher(ObjectWatcher* watcher) { watcher_ = watcher; }

    /// Runs the named operation on every component of this object that has it; components
    /// without it ignore the request. Returns how many ran it.
    int sendMessage(std::string_view operation, const CallArg& arg = {});

    Ref<GameObject> ref() { return Ref<GameObject>(shared_from_this()); }
    Scene& scene() const { return *scene_; }
    Engine& engine() const;
    /// True from the destroy request on (the object itself goes at the end of the frame).
    bool destroyRequested() const { return destroyRequested_; }

private:
    friend class Component;
    friend class Engine;
    friend class Scene;

    void attach(const std::shared_ptr<Component>& component);
    void componentsChanged();
    void setSceneRecursive(Scene& scene);
    template <class F> void forEachInHierarchy(F&& fn, bool includeInactive) const;

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    bool live_ = false; // hooks run for this object (false while its scene or prefab is built)
    Transform transform_;
    std::uint64_t componentsVersion_ = 0;
    ObjectWatcher* watcher_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

template <class T, class... A> T& GameObject::addComponent(A&&... args) {
    auto component = std::make_shared<T>(std::forward<A>(args)...);
    T& result = *component;
    attach(std::move(component));
    return result;
}

template <class T> T* GameObject::getComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_)
            return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_)
            out.push_back(t);
    return out;
}

template <class F> void GameObject::forEachInHierarchy(F&& fn, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy())
        return;
    fn(*this);
    for (auto& child : children_)
        child->forEachInHierarchy(fn, includeInactive);
}

template <class T> T* GameObject::getComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    forEachInHierarchy(
        [&](const GameObject& o) {
            if (!found)
                found = o.getComponent<T>();
        },
        includeInactive);
    return found;
}

template <class T> std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    forEachInHierarchy(
        [&](const GameObject& o) {
            for (T* t : o.getComponents<T>())
                out.push_back(t);
        },
        includeInactive);
    return out;
}

/// Switches the referenced object; a reference the scene left empty, or whose object is gone, is
/// skipped.
inline void setActive(const Ref<GameObject>& object, bool active) {
    if (object)
        object->setActive(active);
}

} // namespace engine
