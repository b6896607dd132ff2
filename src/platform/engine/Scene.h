#pragma once
// A loaded scene: its name, build index and root objects.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class GameObject;

class Scene {
public:
    Scene(Engine& engine, int buildIndex, std::string name)
        : engine_(engine), buildIndex_(buildIndex), name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    /// Position in the build list; -1 for the scene of objects that survive loads.
    int buildIndex() const { return buildIndex_; }
    /// Creates a new, active root object.
    GameObject& createObject(std::string name);
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
    /// An object by its path of names from a root, e.g. "Canvas/StartPanel/StartButton".
    GameObject* find(std::string_view path) const;
    Engine& engine() const { return engine_; }

private:
    friend class Engine;
    friend class GameObject;

    Engine& engine_;
    int buildIndex_;
    std::string name_;
    std::vector<std::shared_ptr<GameObject>> roots_;
};

} // namespace engine
