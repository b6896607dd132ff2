/*
 * Creates root objects and resolves slash-separated paths: the scene matches the first name, the
 * matching root looks up the rest.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {

GameObject& Scene::createObject(std::string name) {
    auto object = std::make_shared<GameObject>(*this, std::move(name));
    roots_.push_back(object);
    engine_.objectCreated(*object);
    return *object;
}

GameObject* Scene::find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // Roots may share a name, so when one lacks the rest of the path the search goes on to the
    // next.
    for (auto& root : roots_) {
        if (root->name() != first || root->destroyRequested())
            continue;
        if (slash == std::string_view::npos)
            return root.get();
        if (GameObject* found = root->find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

} // namespace engine
