/*
 * Rebuilds the waypoint list by a depth-first walk, with an object placed ahead of its own
 * children.
 */
#include "gameplay/EditorPath.h"

namespace {
void collect(engine::GameObject& o, std::vector<engine::Ref<engine::GameObject>>& out) {
    for (auto& c : o.children()) {
        out.push_back(c->ref());
        collect(*c, out);
    }
}
} // namespace

void EditorPath::collectWaypoints() {
    path_objs.clear();
    collect(gameObject(), path_objs);
}
