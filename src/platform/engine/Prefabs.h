#pragma once
// Templates of objects, built by name: the copies the game instantiates and the resources it
// loads by name.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Prefabs {
public:
    /// Fills a fresh root object (already named after the prefab) with components and children.
    using Builder = std::function<void(GameObject& root)>;

    void add(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }
    bool has(std::string_view name) const { return builders_.find(name) != builders_.end(); }
    const Builder* find(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, Builder, std::less<>> builders_;
};

} // namespace engine
