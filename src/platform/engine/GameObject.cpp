/*
 * Keeps the tree of scene objects consistent: the parent's child list, or the scene's root list,
 * holds the shared pointer to an object, while `parent_` is a plain back pointer. Changes to
 * activation, parent or components are recorded here first and then passed to the engine, reached
 * through the scene. Activation changes are passed on only for live objects, so a tree still being
 * built changes without running hooks.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const {
    return scene_->engine();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_)
            return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (active == activeSelf_)
        return;
    // Under an inactive parent only the flag is stored, since the object's state in the hierarchy
    // stays inactive either way.
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = active;
    if (live_ && parentActive && !destroyRequested_)
        engine().hierarchyActivated(*this, active);
}

GameObject* GameObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject& GameObject::createChild(std::string name) {
    auto object = std::make_shared<GameObject>(*scene_, std::move(name));
    object->parent_ = this;
    children_.push_back(object);
    engine().objectCreated(*object);
    return *object;
}

void GameObject::setSceneRecursive(Scene& scene) {
    scene_ = &scene;
    for (auto& c : children_)
        c->setSceneRecursive(scene);
}

void GameObject::setParent(GameObject* parent) {
    if (parent == parent_)
        return;
    // Placement and activity must be read before `parent_` changes, as both depend on the old
    // ancestors.
    Vec3 worldPosition = transform_.position();
    Quat worldRotation = transform_.rotation();
    const bool wasActive = activeInHierarchy();
    // Holds the object alive once the erase below drops its list entry.
    auto self = shared_from_this();
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    std::erase(siblings, self);
    parent_ = parent;
    ++engine().hierarchyVersion_;
    if (parent) {
        parent->children_.push_back(self);
        if (parent->scene_ != scene_)
            setSceneRecursive(*parent->scene_);
    } else {
        scene_->roots_.push_back(self);
    }
    transform_.setPosition(worldPosition);
    transform_.setRotation(worldRotation);
    // Under an inactive parent its components stop, as deactivating would stop them, and
    // they start again under an active one.
    if (live_ && !destroyRequested_ && activeInHierarchy() != wasActive)
        engine().hierarchyActivated(*this, !wasActive);
}

GameObject* GameObject::find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& c : children_) {
        // Names may repeat: for "Base/Score", if the first "Base" has no "Score", the loop goes on
        // to the next "Base".
        if (c->name_ != first || c->destroyRequested_)
            continue;
        if (slash == std::string_view::npos)
            return c.get();
        if (GameObject* found = c->find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void GameObject::componentsChanged() {
    ++componentsVersion_;
    if (watcher_)
        watcher_->objectChanged(*this);
}

void GameObject::attach(const std::shared_ptr<Component>& component) {
    component->owner_ = this;
    components_.push_back(component);
    componentsChanged();
    Engine& e = engine();
    e.registerComponent(*component);
    if (live_ && activeInHierarchy()) {
        // Set before the hook runs. `awake()` may itself disable or destroy the component or
        // deactivate the object, so all three are checked again before enabling.
        component->awoken_ = true;
        component->awake();
        if (component->enabled_ && activeInHierarchy() && !component->destroyed_)
            e.enableComponent(*component);
    }
}

int GameObject::sendMessage(std::string_view operation, const CallArg& arg) {
    int ran = 0;
    // Copy: an operation may add components to this object.
    auto components = components_;
    // Components added meanwhile miss this message, and one destroyed by an earlier operation is
    // skipped when its turn comes.
    for (auto& c : components)
        if (!c->destroyed_ && c->call(operation, arg))
            ++ran;
    return ran;
}

} // namespace engine
