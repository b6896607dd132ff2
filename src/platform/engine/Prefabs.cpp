/*
 * Looks builders up in an ordered map, so names() lists them sorted rather than in the order
 * added.
 */
#include "platform/engine/Prefabs.h"

namespace engine {

// The pointer stays valid while other names are added, because map nodes do not move.
const Prefabs::Builder* Prefabs::find(std::string_view name) const {
    auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
}

std::vector<std::string> Prefabs::names() const {
    std::vector<std::string> out;
    for (auto& [name, b] : builders_)
        out.push_back(name);
    return out;
}

} // namespace engine
