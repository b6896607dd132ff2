#pragma once
// Null-safe use of the object references that scene data fills in: a reference the scene left
// empty, or whose object is gone, is skipped rather than trusted.

#include "ads/AdsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

#include <cstddef>
#include <vector>

namespace gameplay {

using ObjectRef = engine::Ref<engine::GameObject>;

using engine::setActive;

/// Child `index` of `object`, or nullptr.
inline engine::GameObject* childOf(const ObjectRef& object, std::size_t index) {
    return object ? object->child(index) : nullptr;
}

inline void setChildActive(const ObjectRef& object, std::size_t index, bool active) {
    if (engine::GameObject* c = childOf(object, index))
        c->setActive(active);
}

/// Entry `index` of a list of references, or an empty reference when out of range.
inline ObjectRef entry(const std::vector<ObjectRef>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)]
                                                                       : ObjectRef();
}

} // namespace gameplay
