#pragma once
// The current selection: the player's choices that the main menu hands to the gameplay and
// zig-zag scenes. It lives as long as its engine and is never stored; a new engine starts with
// every value 0.

#include "platform/engine/Engine.h"

namespace core {

struct CurrentSelection {
    /// Mode: 1 driving school, 2 car parking, 3 zig-zag.
    int modeno = 0;
    /// Level, 1 to 5.
    int levelNo = 0;
    /// Vehicle, 1 to 5.
    int carNumber = 0;
};

inline CurrentSelection& selection(engine::Engine& engine) {
    return engine.extension<CurrentSelection>();
}

} // namespace core
