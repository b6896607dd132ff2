#pragma once
// The current selection: the player's choices that the main menu hands to the gameplay and
// zig-zag scenes. It lives as long as its engine and is never stored; a new engine starts with
// every value 0.

#include "platform/engine/Engine.h"

#include <string>

namespace core {

struct CurrentSelection {
    /// Mode: 1 driving school, 2 car parking, 3 zig-zag.
    int modeno = 0;
    /// Level, 1 to 5; kLevelFromData in car parking for the level `levelId` names.
    int levelNo = 0;
    /// A car-parking level beyond the five ("street:3", "daily:2027-01-04", "file:PATH"); empty
    /// for the five.
    std::string levelId;
    /// Vehicle, 1 to 5.
    int carNumber = 0;
};

/// The slot after the five car-parking levels that a level from data takes in the level lists.
inline constexpr int kLevelFromData = 6;

inline CurrentSelection& selection(engine::Engine& engine) {
    return engine.extension<CurrentSelection>();
}

} // namespace core
