#pragma once
// What the two level-lock displays share: how many entries a stored value opens, and opening one.

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Widgets.h"

#include <algorithm>
#include <cstddef>

namespace level_unlock {

/// Entries 0 up to and including a - 2, cut to the `listSize` entries that exist.
inline std::size_t openCount(int a, std::size_t listSize) {
    return a < 2 ? 0 : std::min(static_cast<std::size_t>(a - 1), listSize);
}

/// The first `count` entries, cut to the entries that exist.
inline std::size_t firstEntries(int count, std::size_t listSize) {
    return count <= 0 ? 0 : std::min(static_cast<std::size_t>(count), listSize);
}

inline void makePressable(const engine::Ref<engine::GameObject>& object) {
    if (object)
        if (auto* button = object->getComponent<engine::Button>())
            button->interactable = true;
}

inline void hide(const engine::Ref<engine::GameObject>& object) {
    if (object)
        object->setActive(false);
}

} // namespace level_unlock
